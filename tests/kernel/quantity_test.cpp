// The quantity parser shared by amounts, factors and densities.
#include "wire/quantity.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tallyfern::wire {
namespace {

// Runs parse_quantity over accepted and refused spellings, comparing optionals exactly, so a
// refusal is distinct from zero. A point or a single comma is the decimal mark, and outer white
// space is dropped, Unicode kinds included. A second test covers is_blank and strip_white_space.
struct QuantityCase {
  std::string text;
  std::optional<double> value;
};

class QuantityTest : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityTest, Parses) { EXPECT_EQ(parse_quantity(GetParam().text), GetParam().value); }

// A comma never groups thousands: "1,000" is 1.0, and "1.234,5" is refused. The limit of 1e15
// applies after rounding. Doubles there are 0.125 apart, so 1000000000000000.01 rounds down to the
// limit, while 1000000000000000.2 becomes 1000000000000000.25 and is refused. Too small is no
// error: 1e-400 gives 0.0. Signs, a bare leading or trailing point and non-ASCII digits are
// refused.
INSTANTIATE_TEST_SUITE_P(
    Quantity, QuantityTest,
    ::testing::Values(
        QuantityCase{"1.5", 1.5}, QuantityCase{"1,5", 1.5}, QuantityCase{"2e3", 2000.0},
        QuantityCase{"2E+3", 2000.0}, QuantityCase{"25e-1", 2.5}, QuantityCase{"1,000", 1.0},
        QuantityCase{"0", 0.0}, QuantityCase{"007", 7.0}, QuantityCase{"1e15", 1e15},
        QuantityCase{"1000000000000000", 1e15},
        // Rounds to 1e15 exactly, so it still counts.
        QuantityCase{"1000000000000000.01", 1e15}, QuantityCase{"1000000000000000.2", std::nullopt},
        QuantityCase{"1.0000000000000001e15", std::nullopt}, QuantityCase{"1e16", std::nullopt},
        QuantityCase{"1e400", std::nullopt}, QuantityCase{"1e-400", 0.0},
        QuantityCase{"1.234,5", std::nullopt}, QuantityCase{"1,2,3", std::nullopt},
        QuantityCase{"-1", std::nullopt}, QuantityCase{"+1", std::nullopt},
        QuantityCase{".5", std::nullopt}, QuantityCase{"1.", std::nullopt},
        QuantityCase{"", std::nullopt}, QuantityCase{"   ", std::nullopt},
        QuantityCase{"1 000", std::nullopt}, QuantityCase{"1e", std::nullopt},
        QuantityCase{"e5", std::nullopt}, QuantityCase{"0x10", std::nullopt},
        QuantityCase{"inf", std::nullopt}, QuantityCase{"NaN", std::nullopt},
        QuantityCase{"١٢", std::nullopt}, QuantityCase{" \t\n12\r ", 12.0},
        QuantityCase{"\u00a012\u00a0", 12.0}, QuantityCase{"\u008512\u0085", 12.0},
        QuantityCase{"\u3000 12\u2029", 12.0}, QuantityCase{"\u202f12\u205f", 12.0},
        QuantityCase{"\u200012\u200a", 12.0},
        QuantityCase{"\u1680"
                     "12\u2028",
                     12.0},
        // Not White_Space: the zero-width characters and the byte-order mark.
        QuantityCase{"\ufeff12", std::nullopt}, QuantityCase{"12\u200b", std::nullopt},
        QuantityCase{"1\u00a02", std::nullopt}));

// Empty text counts as blank, and a no-break space is white space just as a tab is.
TEST(Quantity, BlankMeansWhiteSpaceOnly) {
  EXPECT_TRUE(is_blank(""));
  EXPECT_TRUE(is_blank(" \u00a0\t"));
  EXPECT_FALSE(is_blank(" x "));
  EXPECT_EQ(strip_white_space("\u00a0 Ελλάδα \u3000"), "Ελλάδα");
}

}  // namespace
}  // namespace tallyfern::wire
