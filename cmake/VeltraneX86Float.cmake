# Whether the compiler targets 32-bit x86, asked of the compiler itself with
# the flags in use (-m32 on an x86-64 host, a 32-bit MinGW, a cross
# compiler), never of the processor name. WebAssembly builds say "x86" as
# their processor but are not x86 and take no SSE flags.
include(CheckCXXSourceCompiles)

function(veltrane_targets_x86_32 out)
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)  # no 32-bit C library needed
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles([=[
#if !(defined(__i386__) || defined(_M_IX86)) || defined(__EMSCRIPTEN__) || defined(__wasm__)
#error not 32-bit x86
#endif
int veltrane_x86_32;
]=] VELTRANE_TARGETS_X86_32)
  set(${out} ${VELTRANE_TARGETS_X86_32} PARENT_SCOPE)
endfunction()
