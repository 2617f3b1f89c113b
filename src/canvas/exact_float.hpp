// Single rounding, whatever the build flags. Every file that does float
// arithmetic includes this first, so that sources dropped into another
// build (plain -O2, a vendor SDK) still round each operation on its own:
// contraction into fused multiply-adds is turned off here, for the rest of
// the translation unit, and excess precision stops the build.
#pragma once

#include <cfloat>

#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#elif defined(_MSC_VER)
#pragma fp_contract(off)
#endif

// The x87 stack keeps intermediates wider than float and changes the bytes.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD != 0
#error \
    "float arithmetic is evaluated in wider precision (FLT_EVAL_METHOD != 0): on 32-bit x86 build with -msse2 -mfpmath=sse"
#endif
