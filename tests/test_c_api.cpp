/*
 * Calls a check function with C linkage and passes when it returns zero.
 */
#include <gtest/gtest.h>

extern "C" int veltrane_c_api_check(void);

TEST(CInterface, CallersInCSeeTheSameLibrary) { EXPECT_EQ(veltrane_c_api_check(), 0); }
