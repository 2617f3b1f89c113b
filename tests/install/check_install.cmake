# Builds and installs the library into a scratch prefix, then builds and runs
# two consumers against the installed package: one through
# find_package(veltrane-graphics), one through pkg-config.
cmake_minimum_required(VERSION 3.20)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${cmd}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

# A cross build: the same toolchain file for every build, and the emulator
# (words separated by |) in front of every program run.
set(toolchain "")
if(TOOLCHAIN_FILE)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/lib -G ${GENERATOR}
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    ${toolchain} -DVELTRANE_BUILD_TESTS=OFF -DVELTRANE_BUILD_EXAMPLES=OFF -DVELTRANE_BUILD_TOOLS=OFF
    -DVELTRANE_DIST_DIR=${WORK_DIR}/lib/dist -DCMAKE_INSTALL_PREFIX=${prefix})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/lib --parallel)
run(${CMAKE_COMMAND} --install ${WORK_DIR}/lib)

# find_package consumer
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/consumer -B ${WORK_DIR}/consumer -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    ${toolchain} -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${emulator} ${WORK_DIR}/consumer/consumer)

# pkg-config consumer, compiled as plain C
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig:${prefix}/lib64/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs --static veltrane-graphics
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know veltrane-graphics")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${C_COMPILER} -std=c99 ${SOURCE_DIR}/tests/install/consumer/main.c -o ${WORK_DIR}/pkgconfig-consumer ${flags})
run(${emulator} ${WORK_DIR}/pkgconfig-consumer)
