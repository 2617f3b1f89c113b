# Compiles the public header as C89 through C17 and C++98 through C++20 with
# each compiler given, warnings as errors.
#   -DSOURCE_DIR=... -DC_COMPILERS=gcc|clang -DCXX_COMPILERS=g++|clang++
cmake_minimum_required(VERSION 3.20)

set(source ${SOURCE_DIR}/tests/header/uses_header.c)
set(flags -Wall -Wextra -pedantic -Werror -fsyntax-only -I${SOURCE_DIR}/include)
set(failures "")
set(checked 0)

function(check compiler language std)
  execute_process(COMMAND ${compiler} -x ${language} -std=${std} ${flags} ${source}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    set(failures "${failures}\n== ${compiler} -std=${std}:\n${out}${err}" PARENT_SCOPE)
  endif()
endfunction()

string(REPLACE "|" ";" c_compilers "${C_COMPILERS}")
string(REPLACE "|" ";" cxx_compilers "${CXX_COMPILERS}")
foreach(cc ${c_compilers})
  foreach(std c89 c99 c11 c17)
    check(${cc} c ${std})
    math(EXPR checked "${checked} + 1")
  endforeach()
endforeach()
foreach(cxx ${cxx_compilers})
  foreach(std c++98 c++03 c++11 c++14 c++17 c++20)
    check(${cxx} c++ ${std})
    math(EXPR checked "${checked} + 1")
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "the header does not compile cleanly:${failures}")
endif()
message(STATUS "the header compiles cleanly in ${checked} compiler and standard pairs")
