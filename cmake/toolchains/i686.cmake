# i686 Linux with Debian's i686-linux-gnu cross compiler. Its programs run
# on this machine's own processor through the sysroot's 32-bit loader where
# the kernel runs 32-bit x86 programs (x86-64 hosts mostly do), otherwise
# under qemu-i386, whose 7.2 release hangs in programs that start threads
# or fork (the threads test, the tool's process tests).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VELTRANE_CROSS_TRIPLE i686-linux-gnu)
set(VELTRANE_CROSS_QEMU qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)

set(VELTRANE_I686_LOADER ${VELTRANE_CROSS_SYSROOT}/lib/ld-linux.so.2)
execute_process(COMMAND ${VELTRANE_I686_LOADER} --version RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRANE_I686_LOADER} --library-path ${VELTRANE_CROSS_SYSROOT}/lib)
endif()
