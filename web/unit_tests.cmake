# The library's unit tests, run once under node: GoogleTest is built with
# emcc from Debian's sources (its packaged libraries are native only). The
# thread test stays native: this module is built without threads.
set(VELTRANE_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for the unit tests under node")
if(NOT EXISTS ${VELTRANE_GTEST_SOURCE}/CMakeLists.txt)
  message(STATUS "No GoogleTest sources in ${VELTRANE_GTEST_SOURCE} (Debian googletest): no unit tests under node")
  return()
endif()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${VELTRANE_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL)
# Our warnings are not GoogleTest's to meet.
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)

set(VELTRANE_TESTS_DIR ${PROJECT_SOURCE_DIR}/tests)
file(GLOB VELTRANE_UNIT_TEST_SOURCES CONFIGURE_DEPENDS
     ${VELTRANE_TESTS_DIR}/test_*.cpp ${VELTRANE_TESTS_DIR}/support/*.cpp ${VELTRANE_TESTS_DIR}/c_*.c)
list(FILTER VELTRANE_UNIT_TEST_SOURCES EXCLUDE REGEX "/test_threads\\.cpp$")
# With the scene reader's float conversion, whose strtof road this build takes.
list(APPEND VELTRANE_UNIT_TEST_SOURCES ${VELTRANE_TESTS_DIR}/draw/test_decimal_float.cpp
     ${VELTRANE_DRAW_DIR}/decimal_float.cpp)
add_executable(veltrane-unit-tests ${VELTRANE_UNIT_TEST_SOURCES})
target_include_directories(veltrane-unit-tests PRIVATE ${VELTRANE_TESTS_DIR} ${PROJECT_SOURCE_DIR}/src
                           ${VELTRANE_DRAW_DIR})
target_link_libraries(veltrane-unit-tests PRIVATE veltrane::graphics GTest::gtest GTest::gtest_main)
# One .js file with the module inside: node loads it without fetch().
target_link_options(veltrane-unit-tests PRIVATE ${VELTRANE_WEB_FLAGS} -sSINGLE_FILE=1 -sENVIRONMENT=node
                    -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2GB -sEXIT_RUNTIME=1)
set_target_properties(veltrane-unit-tests PROPERTIES SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
