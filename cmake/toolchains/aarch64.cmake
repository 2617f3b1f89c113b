# aarch64 Linux with Debian's aarch64-linux-gnu cross compiler, run under qemu-aarch64.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VELTRANE_CROSS_TRIPLE aarch64-linux-gnu)
set(VELTRANE_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
