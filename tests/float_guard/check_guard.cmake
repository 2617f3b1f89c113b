# The excess-precision guard: with SSE arithmetic a source that includes
# exact_float.hpp compiles; with the x87 stack (FLT_EVAL_METHOD 2) the same
# source must stop with the message that names the flags to use.
cmake_minimum_required(VERSION 3.20)

set(source ${SOURCE_DIR}/tests/float_guard/uses_float.cpp)
set(common -std=c++17 -fsyntax-only -I${SOURCE_DIR}/src ${source})

execute_process(COMMAND ${CXX_COMPILER} -msse2 -mfpmath=sse ${common}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "with SSE arithmetic the source should compile:\n${err}")
endif()

# GCC asks for the x87 unit with -mfpmath=387 on any x86 target; clang
# refuses that beside SSE and takes a 32-bit target without SSE instead.
set(outputs "")
foreach(x87 "-mfpmath=387" "-m32;-mno-sse")
  execute_process(COMMAND ${CXX_COMPILER} ${x87} ${common} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "with x87 arithmetic (${x87}) the build went on; the guard did not fire")
  endif()
  string(FIND "${err}" "build with -msse2 -mfpmath=sse" at)
  if(NOT at EQUAL -1)
    message(STATUS "the guard stops the x87 build (${x87}):\n${err}")
    return()
  endif()
  string(APPEND outputs "\n== ${x87}:\n${err}")
endforeach()
message(FATAL_ERROR "no x87 build failed with the guard's message:${outputs}")
