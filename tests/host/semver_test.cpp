// SemVer 2.0.0 parsing and precedence.
#include "updates/semver.h"

#include <gtest/gtest.h>

using tallyfern::SemVer;

namespace {

// Checks SemVer in two steps: which texts parse at all, and how the parsed versions rank. parse()
// gives an empty result for bad text, and the ordering test dereferences its results, so it relies
// on each of its texts being valid.
TEST(SemVer, ParsesOnlyWellFormedVersions) {
  // The largest 64-bit number, 18446744073709551615, still parses; one more is refused below
  // instead of wrapping round. Leading zeros are allowed in build metadata, as in "build.001", but
  // not in a numeric pre-release part such as "01".
  for (const char* valid :
       {"0.0.0", "2.1.0", "10.20.30", "1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-0.3.7",
        "1.0.0-x-y-z.--", "1.0.0+20130313144700", "1.0.0-beta+exp.sha.5114f85",
        "1.0.0+0.build.1-rc.10000aaa-kk-0.1", "18446744073709551615.0.0", "1.0.0-rc.1+build.001"}) {
    EXPECT_TRUE(SemVer::parse(valid)) << valid;
  }
  for (const char* invalid : {"",
                              "1",
                              "1.2",
                              "1.2.3.4",
                              "v1.2.3",
                              " 1.2.3",
                              "1.2.3 ",
                              "01.2.3",
                              "1.02.3",
                              "1.2.03",
                              "1.2.3-",
                              "1.2.3+",
                              "1.2.3-01",
                              "1.2.3-a..b",
                              "1.2.3+a..b",
                              "1.2.3-a_b",
                              "+1.2.3",
                              "1.2.-3",
                              "1.2.3-+",
                              "18446744073709551616.0.0",
                              "1.2.3-alpha+b+c",
                              "-1.2.3"}) {
    EXPECT_FALSE(SemVer::parse(invalid)) << invalid;
  }
}

TEST(SemVer, OrdersByPrecedence) {
  // Each version ranks strictly above the one before it.
  const char* ascending[] = {"1.0.0-alpha",   "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
                             "1.0.0-beta.2",  "1.0.0-beta.11", "1.0.0-rc.1",       "1.0.0",
                             "1.0.0+build.1", "1.0.0+build.2", "1.0.0+build.10",   "2.0.0",
                             "2.1.0",         "2.1.1",         "2.10.0",           "10.0.0"};
  // Comparing neighbours covers the whole list. beta.2 before beta.11 shows numeric comparison,
  // and alpha.1 before alpha.beta ranks numbers below words. Build metadata is ranked too, which
  // SemVer 2.0.0 itself leaves out of precedence.
  for (std::size_t i = 1; i < std::size(ascending); ++i) {
    EXPECT_LT(*SemVer::parse(ascending[i - 1]), *SemVer::parse(ascending[i]))
        << ascending[i - 1] << " < " << ascending[i];
  }
  EXPECT_EQ(*SemVer::parse("2.1.0"), *SemVer::parse("2.1.0"));
}

}  // namespace
