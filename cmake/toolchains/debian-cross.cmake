# Shared part of the Linux cross toolchains: Debian's cross compiler for
# VELTRANE_CROSS_TRIPLE, its sysroot in /usr/<triple>, and qemu-user to run
# the built programs (tests, tools) on this machine. Every file here sets
# the triple and the qemu binary, then includes this one.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VELTRANE_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VELTRANE_CROSS_TRIPLE}-g++)
set(VELTRANE_CROSS_SYSROOT /usr/${VELTRANE_CROSS_TRIPLE})

# Libraries and headers come from the sysroot only; programs (python3,
# pkg-config) from the host. A consumer of a package installed elsewhere
# may widen the package search with -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH.
set(CMAKE_FIND_ROOT_PATH ${VELTRANE_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
if(NOT DEFINED CMAKE_FIND_ROOT_PATH_MODE_PACKAGE)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endif()

# -L points qemu at the sysroot's loader and shared libraries.
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELTRANE_CROSS_QEMU} -L ${VELTRANE_CROSS_SYSROOT})
