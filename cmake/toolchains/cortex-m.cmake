# Shared part of the bare-metal Cortex-M toolchains: gcc-arm-none-eabi with
# newlib, and qemu-system-arm on an MPS2 board (VELTRANE_MPS2_BOARD) with
# semihosting as the emulator. Each file sets VELTRANE_CPU_FLAGS and the
# board, then includes this one.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
# Test programs are not linked: a board program needs its start-up code.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_POSITION_INDEPENDENT_CODE OFF)

set(CMAKE_C_FLAGS_INIT "${VELTRANE_CPU_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${VELTRANE_CPU_FLAGS} -fno-exceptions -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${VELTRANE_CPU_FLAGS}")

set(CMAKE_FIND_ROOT_PATH /usr/lib/arm-none-eabi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The program is the kernel image; its output comes back through
# semihosting on the host's standard output.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-system-arm -M ${VELTRANE_MPS2_BOARD} -nographic
    -monitor none -serial none -semihosting-config enable=on,target=native -kernel)
