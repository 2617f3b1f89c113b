# Consumes the library every way the README offers, from C-only programs:
#  - installs it with `cmake --install --prefix` into a scratch prefix that is
#    not the configure-time one, then moves that tree, so nothing may point
#    at where it was built or first installed;
#  - builds and runs a find_package consumer and a pkg-config consumer
#    (plain `--libs`, no `--static`, no C++ runtime) against the moved tree,
#    and the README's tour program, whose standard output must be a BMP file;
#  - builds the library as a subproject of a C-only parent in two build trees
#    of different types side by side: each links the archive of its own tree,
#    the parent's build type is left as given, and nothing is written into
#    the parent's source tree.
# A cross build installs and builds with its toolchain file and runs every
# program in its emulator.
cmake_minimum_required(VERSION 3.20)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "failed (${rc}): ${cmd}")
  endif()
endfunction()

function(expect message_text)
  if(${ARGN})
  else()
    message(FATAL_ERROR "${message_text}")
  endif()
endfunction()

if(NOT JOBS)
  set(JOBS 4)
endif()
file(REMOVE_RECURSE ${WORK_DIR})
set(staging ${WORK_DIR}/staging)
set(prefix "${WORK_DIR}/moved prefix")
set(compilers -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})

# A cross build: the same toolchain file for every build, and the emulator
# (words separated by |) in front of every program run.
set(toolchain "")
if(TOOLCHAIN_FILE)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")

# ---- installed package ----
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/lib -G ${GENERATOR} ${compilers} ${toolchain}
    -DCMAKE_BUILD_TYPE=Release -DVELTRANE_BUILD_TESTS=OFF -DVELTRANE_BUILD_EXAMPLES=OFF
    -DVELTRANE_BUILD_TOOLS=OFF -DCMAKE_INSTALL_PREFIX=${WORK_DIR}/never-used)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/lib --parallel ${JOBS})
run(${CMAKE_COMMAND} --install ${WORK_DIR}/lib --prefix ${staging})
file(RENAME ${staging} ${prefix})

file(GLOB_RECURSE pc_files "${prefix}/*/veltrane-graphics.pc")
expect("no veltrane-graphics.pc installed" pc_files)
file(READ "${pc_files}" pc)
string(FIND "${pc}" "${WORK_DIR}" at)
expect("the .pc file names a build-time path:\n${pc}" at EQUAL -1)

# find_package, C only
run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/consumer -B ${WORK_DIR}/consumer -G ${GENERATOR}
    -DCMAKE_C_COMPILER=${C_COMPILER} ${toolchain} "-DCMAKE_PREFIX_PATH=${prefix}"
    -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/consumer)
run(${emulator} ${WORK_DIR}/consumer/consumer)

# pkg-config, plain --libs: a C compiler and the flags the file gives, nothing else
find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
get_filename_component(pc_dir "${pc_files}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} "${pc_dir}")
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs veltrane-graphics
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
expect("pkg-config does not know veltrane-graphics" rc EQUAL 0)
string(FIND "${flags}" "stdc++" at)
expect("pkg-config asks for the C++ runtime: ${flags}" at EQUAL -1)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${C_COMPILER} -std=c99 ${SOURCE_DIR}/tests/install/consumer/main.c -o ${WORK_DIR}/pkgconfig-consumer ${flags})
run(${emulator} ${WORK_DIR}/pkgconfig-consumer)

# The README's tour, compiled as written and run as `./tour > tour.bmp`.
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "## A short tour" at)
string(SUBSTRING "${readme}" ${at} -1 readme)
string(FIND "${readme}" "```c\n" from)
math(EXPR from "${from} + 5")
string(SUBSTRING "${readme}" ${from} -1 readme)
string(FIND "${readme}" "```" to)
string(SUBSTRING "${readme}" 0 ${to} tour)
file(WRITE ${WORK_DIR}/tour.c "${tour}")
run(${C_COMPILER} -std=c99 ${WORK_DIR}/tour.c -o ${WORK_DIR}/tour ${flags})
execute_process(COMMAND ${emulator} ${WORK_DIR}/tour OUTPUT_FILE ${WORK_DIR}/tour.bmp RESULT_VARIABLE rc)
expect("the tour program failed" rc EQUAL 0)
file(SIZE ${WORK_DIR}/tour.bmp tour_size)
file(READ ${WORK_DIR}/tour.bmp head LIMIT 6 HEX)
# "BM", then the file size as a little-endian 32-bit word.
string(SUBSTRING "${head}" 4 8 size_hex)
string(REGEX REPLACE "(..)(..)(..)(..)" "\\4\\3\\2\\1" size_hex "${size_hex}")
math(EXPR declared "0x${size_hex}")
string(SUBSTRING "${head}" 0 4 magic)
expect("the tour's output is not one BMP file (magic ${magic}, ${tour_size} bytes, header says ${declared})"
       magic STREQUAL "424d" AND tour_size EQUAL declared)

# ---- as a subproject of a C-only parent, two trees side by side ----
set(parent ${WORK_DIR}/parent-source)
file(COPY ${SOURCE_DIR}/tests/install/subproject/CMakeLists.txt
          ${SOURCE_DIR}/tests/install/consumer/main.c DESTINATION ${parent})
file(GLOB_RECURSE parent_before RELATIVE ${parent} ${parent}/*)
foreach(type Debug none)
  set(tree ${WORK_DIR}/parent-${type})
  set(type_arg -DCMAKE_BUILD_TYPE=${type})
  if(type STREQUAL "none")
    set(type_arg "")
  endif()
  run(${CMAKE_COMMAND} -S ${parent} -B ${tree} -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER}
      -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${toolchain} -DVELTRANE_SOURCE_DIR=${SOURCE_DIR} ${type_arg})
  run(${CMAKE_COMMAND} --build ${tree} --parallel ${JOBS})
  run(${emulator} ${tree}/consumer)
  file(READ ${tree}/build-type.txt got_type)
  set(wanted "")
  if(NOT type STREQUAL "none")
    set(wanted ${type})
  endif()
  if(NOT "${got_type}" STREQUAL "${wanted}")
    message(FATAL_ERROR "the parent's build type '${wanted}' became '${got_type}'")
  endif()
  file(GLOB_RECURSE archive ${tree}/*libveltrane-graphics.a)
  expect("no archive of its own in ${tree}" archive)
  list(APPEND archives ${archive})
endforeach()
file(GLOB_RECURSE parent_after RELATIVE ${parent} ${parent}/*)
expect("the library wrote into the parent's source tree: ${parent_after}" parent_before STREQUAL parent_after)
# Different build types give different archives, each in its own tree.
list(GET archives 0 first)
list(GET archives 1 second)
file(SHA256 ${first} first_hash)
file(SHA256 ${second} second_hash)
expect("both trees hold the same archive" NOT first_hash STREQUAL second_hash)
