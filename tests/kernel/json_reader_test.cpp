// Number classes and texts the reader keeps for the reading conventions.
#include "wire/json_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "wire/members.h"

namespace tallyfern::wire {
namespace {

struct NumberCase {
  std::string text;
  Kind kind;
  double value;
};

class NumberClassTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberClassTest, ClassifiesAndConverts) {
  const std::string request = "{\"n\":" + GetParam().text + "}";
  JsonDocument document;
  ASSERT_TRUE(parse_json(request, document));
  const Value* n = document.root().find("n");
  EXPECT_EQ(n->kind, GetParam().kind);
  EXPECT_EQ(n->text, GetParam().text);
  EXPECT_EQ(*as_number(n), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Reader, NumberClassTest,
    ::testing::Values(NumberCase{"0", Kind::Unsigned, 0.0}, NumberCase{"12", Kind::Unsigned, 12.0},
                      NumberCase{"18446744073709551615", Kind::Unsigned, 18446744073709551615.0},
                      NumberCase{"18446744073709551616", Kind::Double, 18446744073709551616.0},
                      NumberCase{"-1", Kind::Signed, -1.0},
                      NumberCase{"-9223372036854775808", Kind::Signed, -9223372036854775808.0},
                      NumberCase{"-9223372036854775809", Kind::Double, -9223372036854775809.0},
                      NumberCase{"1.0", Kind::Double, 1.0}, NumberCase{"1e0", Kind::Double, 1.0},
                      NumberCase{"2.5E-3", Kind::Double, 0.0025},
                      NumberCase{"0.1", Kind::Double, 0.1}));

TEST(Reader, NegativeZeroIsADouble) {
  JsonDocument document;
  ASSERT_TRUE(parse_json(R"({"n":-0})", document));
  const Value* n = document.root().find("n");
  EXPECT_EQ(n->kind, Kind::Double);
  EXPECT_TRUE(std::signbit(n->number()));
  EXPECT_TRUE(is_non_negative(as_number(n)));
  EXPECT_FALSE(as_whole_number(n).has_value());
}

struct ReadingCase {
  std::string json;
  std::string text;
  std::string quantity_text;
  std::optional<std::uint64_t> whole;
  bool flag;
};

class ReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(ReadingTest, FollowsTheConventions) {
  const std::string request = "{\"m\":" + GetParam().json + "}";
  JsonDocument document;
  ASSERT_TRUE(parse_json(request, document));
  const Value* m = member(&document.root(), "m");
  EXPECT_EQ(as_text(m), GetParam().text);
  EXPECT_EQ(as_quantity_text(m), GetParam().quantity_text);
  EXPECT_EQ(as_whole_number(m), GetParam().whole);
  EXPECT_EQ(as_flag(m), GetParam().flag);
}

INSTANTIATE_TEST_SUITE_P(Reader, ReadingTest,
                         ::testing::Values(ReadingCase{R"("12")", "12", "12", std::nullopt, false},
                                           ReadingCase{"12", "", "12", 12, false},
                                           ReadingCase{"1.5", "", "1.5", std::nullopt, false},
                                           ReadingCase{"1.0", "", "1.0", std::nullopt, false},
                                           ReadingCase{"1e0", "", "1e0", std::nullopt, false},
                                           ReadingCase{"-3", "", "-3", std::nullopt, false},
                                           ReadingCase{"true", "", "", std::nullopt, true},
                                           ReadingCase{"false", "", "", std::nullopt, false},
                                           ReadingCase{"null", "", "", std::nullopt, false},
                                           ReadingCase{"[1]", "", "", std::nullopt, false},
                                           ReadingCase{R"({"a":1})", "", "", std::nullopt, false},
                                           ReadingCase{R"("a\"b\u00e9\n")", "a\"b\u00e9\n",
                                                       "a\"b\u00e9\n", std::nullopt, false}));

TEST(Reader, LooksUpByExactKeyAndLastDuplicate) {
  JsonDocument document;
  ASSERT_TRUE(parse_json(R"({"k":1,"K":2,"k":3,"k ":4})", document));
  EXPECT_EQ(*as_number(member(&document.root(), "k")), 3.0);
  EXPECT_EQ(*as_number(member(&document.root(), "K")), 2.0);
  EXPECT_EQ(member(&document.root(), "missing"), nullptr);
  // Members of something that is not an object read as null.
  const Value* number = member(&document.root(), "k");
  EXPECT_EQ(member(number, "k"), nullptr);
  EXPECT_EQ(member(nullptr, "k"), nullptr);
}

}  // namespace
}  // namespace tallyfern::wire
