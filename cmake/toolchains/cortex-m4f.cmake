# Cortex-M4F (ARMv7E-M with the single-precision FPU, hard-float calls),
# bare metal with newlib, on the MPS2 AN386 board.
set(VELTRANE_CPU_FLAGS "-mcpu=cortex-m4 -mthumb -mfloat-abi=hard -mfpu=fpv4-sp-d16")
set(VELTRANE_MPS2_BOARD mps2-an386)
include(${CMAKE_CURRENT_LIST_DIR}/cortex-m.cmake)
