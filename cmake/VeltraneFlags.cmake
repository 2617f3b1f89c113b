# Compiler settings shared by every target of the project.
#
# Exactness: blending and anti-aliasing are defined operation by operation in
# IEEE single precision, so contraction into fused multiply-adds is off and
# fast-math is never used. On 32-bit x86 the SSE unit replaces the x87 stack,
# whose wider registers would change results (src/canvas/exact_float.hpp
# stops such a build).
add_compile_options(-ffp-contract=off -fno-fast-math)
include(${CMAKE_CURRENT_LIST_DIR}/VeltraneX86Float.cmake)
veltrane_targets_x86_32(VELTRANE_X86_32)
if(VELTRANE_X86_32)
  add_compile_options(-msse2 -mfpmath=sse)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow)
if(VELTRANE_WERROR)
  add_compile_options(-Werror)
endif()

# Conversions that may change a value: a wider integer into a narrower one,
# an integer into a float that cannot hold it, a double into a float, and a
# float silently computed in double. Changes of sign between integers of one
# width are left out, as GCC leaves them out of -Wconversion for C++; clang
# (and GCC for C) would count them too, so both compilers hold the same rule.
# OFF adds nothing; WARN (or ON) warns, even with VELTRANE_WERROR; ERROR
# fails the build. The presets that CI and `make test` use set the level
# once, in CMakePresets.json; the builds CI makes without a preset (the
# cross suites, bare metal, WebAssembly) ask for ERROR themselves.
set(VELTRANE_STRICT_WARNINGS OFF CACHE STRING "Conversion warnings: OFF, WARN or ERROR")
set_property(CACHE VELTRANE_STRICT_WARNINGS PROPERTY STRINGS OFF WARN ERROR)
if(VELTRANE_STRICT_WARNINGS)
  add_compile_options(-Wconversion -Wdouble-promotion)
  foreach(w conversion float-conversion double-promotion)
    if(VELTRANE_STRICT_WARNINGS STREQUAL "ERROR")
      add_compile_options(-Werror=${w})
    else()
      add_compile_options(-Wno-error=${w})
    endif()
  endforeach()
  # Last: clang's -Werror=conversion turns the whole group back on, sign
  # changes included.
  add_compile_options(-Wno-sign-conversion)
endif()

if(VELTRANE_SANITIZE)
  add_compile_options(-fsanitize=${VELTRANE_SANITIZE} -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VELTRANE_SANITIZE})
endif()

# Fuzzing instruments the library too, so libFuzzer sees its branches.
if(VELTRANE_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(VELTRANE_COVERAGE)
  add_compile_options(--coverage -O0)
  add_link_options(--coverage)
endif()
