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

execute_process(COMMAND ${CXX_COMPILER} -mfpmath=387 ${common}
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "with x87 arithmetic the build went on; the guard did not fire")
endif()
string(FIND "${err}" "build with -msse2 -mfpmath=sse" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the x87 build failed, but not with the guard's message:\n${err}")
endif()
message(STATUS "the guard stops the x87 build:\n${err}")
