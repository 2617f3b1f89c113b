# armhf Linux with Debian's arm-linux-gnueabihf cross compiler, run under qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VELTRANE_CROSS_TRIPLE arm-linux-gnueabihf)
set(VELTRANE_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
