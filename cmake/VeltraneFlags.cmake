# Compiler settings shared by every target of the project.
#
# Exactness: blending and anti-aliasing are defined operation by operation in
# IEEE single precision, so contraction into fused multiply-adds is off and
# fast-math is never used. On 32-bit x86 the SSE unit replaces the x87 stack,
# whose wider registers would change results.
add_compile_options(-ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i.86|x86)$" AND NOT EMSCRIPTEN)
  add_compile_options(-msse2 -mfpmath=sse)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow)
if(VELTRANE_WERROR)
  add_compile_options(-Werror)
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
