# GoogleTest for the suites: the installed package, or, for a target that has
# none (a cross build, whose sysroot holds only the C and C++ libraries),
# Debian's sources in /usr/src/googletest (package googletest) built with
# the project's own compiler.
if(TARGET GTest::gtest)
  return()
endif()
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
  return()
endif()
set(VELTRANE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS ${VELTRANE_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "a cross build needs the GoogleTest sources (Debian googletest) in ${VELTRANE_GTEST_SOURCE}")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VELTRANE_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# Its sources are not ours to hold to our warnings.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
if(NOT TARGET GTest::gtest)  # newer sources name them themselves
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
