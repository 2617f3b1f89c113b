# Cortex-M0+ (ARMv6-M, no FPU: float arithmetic in software), bare metal
# with newlib. qemu has no M0+ board; the MPS2 AN385 board's Cortex-M3 runs
# the ARMv6-M instruction subset unchanged.
set(VELTRANE_CPU_FLAGS "-mcpu=cortex-m0plus -mthumb -mfloat-abi=soft")
set(VELTRANE_MPS2_BOARD mps2-an385)
include(${CMAKE_CURRENT_LIST_DIR}/cortex-m.cmake)
