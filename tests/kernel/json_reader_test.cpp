// Number classes and texts the reader keeps for the reading conventions.
#include "wire/json_reader.h"

#include <fast_float/fast_float.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "wire/members.h"

namespace tallyfern::wire {
namespace {

// Parses small requests and checks what the reader keeps of a value: its kind, its text as spelled
// and what the as_ functions make of it. The parameterised suites wrap one snippet in an object
// with a single member, parse it and look that member up again. A request must stay alive until
// the last check on its document. The later tests cover UTF-8 validation, bit-exact agreement with
// fast_float and a request large enough to make the reader's storage grow.
struct NumberCase {
  std::string text;
  Kind kind;
  double value;
};

class NumberClassTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberClassTest, ClassifiesAndConverts) {
  // A named string and not a temporary, because the document is still read after parse_json
  // returns.
  const std::string request = "{\"n\":" + GetParam().text + "}";
  JsonDocument document;
  ASSERT_TRUE(parse_json(request, document));
  const Value* n = document.root().find("n");
  EXPECT_EQ(n->kind, GetParam().kind);
  EXPECT_EQ(n->text, GetParam().text);
  EXPECT_EQ(*as_number(n), GetParam().value);
}

// The kind follows spelling and range, not the value. 18446744073709551615 is the largest 64-bit
// unsigned integer and one more becomes a Double, though both convert to the same double, 2^64.
// The signed limit works alike at -9223372036854775808. A fraction or exponent makes a Double even
// of a whole value such as 1.0 or 1e0.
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

// One JSON value and its four readings. Only strings have a text; strings and numbers have a
// quantity text, numbers exactly as spelled, so 1e0 stays "1e0". Only an unsigned integer is
// whole, which leaves out 1.0, -3 and the string "12". Only the literal true sets the flag.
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

// Keys match byte for byte, so "K" and "k " are keys of their own and "k" gives 3, its later
// value. Lookups on a number or on null give null, which lets callers chain them without testing
// each step.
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

namespace tallyfern::wire {
namespace {

// UTF-8 placed at every offset within the reader's eight-byte steps, so that a sequence straddles
// a step boundary or ends the text; the verdict must not depend on where it falls.
struct Utf8Case {
  std::string bytes;
  bool valid;
};

class Utf8PlacementTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8PlacementTest, SameVerdictAtEveryOffset) {
  // Sixteen paddings bring the sequence to each position of an eight-byte step twice. For valid
  // bytes the text is compared as well, since a right verdict could still come with a damaged
  // string.
  for (std::size_t pad = 0; pad < 16; ++pad) {
    const std::string request = "{\"s\":\"" + std::string(pad, 'a') + GetParam().bytes + "\"}";
    JsonDocument document;
    EXPECT_EQ(parse_json(request, document), GetParam().valid) << "padding " << pad;
    if (GetParam().valid) {
      EXPECT_EQ(as_text(member(&document.root(), "s")), std::string(pad, 'a') + GetParam().bytes);
    }
  }
}

// The valid rows include the ends of ranges: C2 80 and DF BF for two bytes, F4 8F BF BF for
// U+10FFFF. The invalid ones are missing or stray continuation bytes, overlong forms such as C0 80
// and E0 9F 80, the surrogate ED A0 80, values past U+10FFFF such as F4 90 80 80, and FF, which
// UTF-8 never uses.
INSTANTIATE_TEST_SUITE_P(
    Reader, Utf8PlacementTest,
    ::testing::Values(Utf8Case{"\xCE\x94\xCE\x95\xCE\x97 \xCE\xA0\xCE\x9A\xCE\xA5", true},
                      Utf8Case{"\xC2\x80\xDF\xBF", true}, Utf8Case{"\xE2\x82\xAC", true},
                      Utf8Case{"\xCE\x94\xE2\x82\xAC\xCE\x94", true},
                      Utf8Case{"\xF0\x9F\x98\x80\xCE\x94", true},
                      Utf8Case{"\xF4\x8F\xBF\xBF", true}, Utf8Case{"\xCE", false},
                      Utf8Case{"\xCE\xCE\x94", false}, Utf8Case{"\x94\xCE", false},
                      Utf8Case{"\xC0\x80", false}, Utf8Case{"\xC1\xBF", false},
                      Utf8Case{"\xE0\x9F\x80", false}, Utf8Case{"\xED\xA0\x80", false},
                      Utf8Case{"\xF0\x8F\x80\x80", false}, Utf8Case{"\xF4\x90\x80\x80", false},
                      Utf8Case{"\xF5\x80\x80\x80", false}, Utf8Case{"\xFF", false}));

// 9007199254740993 is 2^53 + 1, which a double cannot hold, and 10^22 is the last power of ten
// that a double holds exactly, so 1e22 and 1e23 fall on different sides.
TEST(Reader, ShortDecimalsAndTheFullConverterAgree) {
  // Texts on both sides of the exact one-operation path (19 digits, 2^53, 10^22).
  for (const char* text : {"274.21", "0.0000036", "-0.0", "9007199254740992.5",
                           "9007199254740993.0", "9007199254740993e0", "1e22", "1e23",
                           "1.7976931348623157e308", "1e400", "4.9e-324", "0.1234567890123456789",
                           "1234567890123456789.5", "123456789012345678901e-3", "5e-22", "5e-23"}) {
    // The document points into the request, which must outlive it.
    const std::string request = std::string("{\"n\":") + text + "}";
    JsonDocument document;
    ASSERT_TRUE(parse_json(request, document)) << text;
    double expected = 0.0;
    const std::string_view view(text);
    // The result code is not looked at: for 1e400 the reader has to match whatever value the
    // converter leaves behind.
    fast_float::from_chars(view.data(), view.data() + view.size(), expected);
    const double read = *as_number(member(&document.root(), "n"));
    // Comparing bytes tells -0.0 from 0.0, which == would not.
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text;
  }
}

// Each item starts with an escape, so its text cannot simply be a view of the request and has to
// be decoded. Items are read only after the whole request is parsed, so a pointer or view left
// stale by later growth shows up as a wrong text. Item 0 must read "A0" and the last one "A19999".
TEST(Reader, ManyValuesAndEscapedStringsSurviveTheStoreGrowing) {
  std::string request = "{\"a\":[";
  constexpr int kItems = 20000;
  for (int i = 0; i < kItems; ++i)
    request += (i ? ",\"\\u0041" : "\"\\u0041") + std::to_string(i) + "\"";
  request += "],\"b\":\"x\\ny\"}";
  JsonDocument document;
  ASSERT_TRUE(parse_json(request, document));
  const Value* a = member(&document.root(), "a");
  ASSERT_EQ(a->count(), static_cast<std::uint32_t>(kItems));
  int index = 0;
  for (const Value& item : a->items()) {
    ASSERT_EQ(as_text(&item), "A" + std::to_string(index)) << index;
    ++index;
  }
  // Confirms that iteration visits as many items as count() reports.
  EXPECT_EQ(index, kItems);
  EXPECT_EQ(as_text(member(&document.root(), "b")), "x\ny");
}

}  // namespace
}  // namespace tallyfern::wire
