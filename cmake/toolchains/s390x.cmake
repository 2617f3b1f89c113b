# s390x Linux with Debian's s390x-linux-gnu cross compiler, run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(VELTRANE_CROSS_TRIPLE s390x-linux-gnu)
set(VELTRANE_CROSS_QEMU qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
