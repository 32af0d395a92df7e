// The envelope, the strict reader and the dispatch, seen through whole requests.
#include <gtest/gtest.h>

#include <string>

#include "kernel_test_support.h"

namespace tallyfern::testing {
namespace {

// Sends complete request texts and compares whole responses. Reading comes before dispatch: text
// that is not strict JSON gives "Invalid JSON" even when its operation is a known one, and valid
// JSON without a known operation gives "Unknown operation". Many cases therefore use an otherwise
// harmless request with one defect, so that the message shows which stage refused it. The last
// tests check repeatability and numbers beyond 64 bits.
struct EnvelopeCase {
  std::string name;
  std::string request;
  std::string response;
};

void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }

// The outer object adds one level, so a depth of 126 makes 127 levels and is still read, while 127
// makes 128 and is refused. The operation "x" is unknown on purpose: that message proves the
// nesting got through the reader.
std::string nested_arrays(int depth) {
  return R"({"op":"x","deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// A valid entry worth 12.0, to which the white space and trailing-text cases add their characters.
const std::string kEntry = R"({"op":"entry","row":{"amount":"12","unit":"t CO₂e","source":"s"}})";

class EnvelopeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeTest, AnswersExactly) {
  EXPECT_EQ(respond(GetParam().request), GetParam().response);
}

const std::string kUnknown = R"({"error":"Unknown operation","ok":false})";
const std::string kInvalid = R"({"error":"Invalid JSON","ok":false})";

INSTANTIATE_TEST_SUITE_P(
    Wire, EnvelopeTest,
    ::testing::Values(
        EnvelopeCase{"EmptyObject", "{}", kUnknown}, EnvelopeCase{"EmptyArray", "[]", kUnknown},
        EnvelopeCase{"UpperCaseOp", R"({"op":"CALC"})", kUnknown},
        EnvelopeCase{"NumericOp", R"({"op":1})", kUnknown},
        EnvelopeCase{"StringRequest", R"("calc")", kUnknown},
        EnvelopeCase{"SuccessOrder", kEntry, R"({"data":12.0,"ok":true})"},
        EnvelopeCase{"TrailingWhiteSpace", kEntry + " \t\r\n", R"({"data":12.0,"ok":true})"},
        EnvelopeCase{"LeadingWhiteSpace", " \n" + kEntry, R"({"data":12.0,"ok":true})"},
        EnvelopeCase{"TrailingFormFeed", kEntry + "\f", kInvalid},
        EnvelopeCase{"TrailingNoBreakSpace", kEntry + "\u00a0", kInvalid},
        EnvelopeCase{"TwoValues", kEntry + "{}", kInvalid}, EnvelopeCase{"Empty", " ", kInvalid},
        EnvelopeCase{"TrailingComma", R"({"op":"entry",})", kInvalid},
        EnvelopeCase{"SingleQuotes", R"({'op':'entry'})", kInvalid},
        EnvelopeCase{"LeadingZero", R"({"op":"entry","n":01})", kInvalid},
        EnvelopeCase{"BareFraction", R"({"op":"entry","n":.5})", kInvalid},
        EnvelopeCase{"PlusSign", R"({"op":"entry","n":+1})", kInvalid},
        EnvelopeCase{"DanglingExponent", R"({"op":"entry","n":1e})", kInvalid},
        EnvelopeCase{"NaNLiteral", R"({"op":"entry","n":NaN})", kInvalid},
        EnvelopeCase{"RawTab", "{\"op\":\"en\ttry\"}", kInvalid},
        EnvelopeCase{"RawNul", std::string("{\"op\":\"a\0b\"}", 12), kInvalid},
        EnvelopeCase{"BadEscape", R"({"op":"\x41"})", kInvalid},
        EnvelopeCase{"ShortUnicodeEscape", R"({"op":"\u00e"})", kInvalid},
        EnvelopeCase{"LoneLowSurrogate", R"({"op":"\udc00"})", kInvalid},
        EnvelopeCase{"LoneHighSurrogate", R"({"op":"\ud800x"})", kInvalid},
        EnvelopeCase{"SurrogatePair", R"({"op":"\ud83d\ude00"})", kUnknown},
        EnvelopeCase{"OverlongUtf8", "{\"op\":\"\xc0\xaf\"}", kInvalid},
        EnvelopeCase{"EncodedSurrogate", "{\"op\":\"\xed\xa0\x80\"}", kInvalid},
        EnvelopeCase{"BeyondUnicode", "{\"op\":\"\xf4\x90\x80\x80\"}", kInvalid},
        EnvelopeCase{"TruncatedUtf8", "{\"op\":\"\xe2\x82\"}", kInvalid},
        EnvelopeCase{"ByteOutsideString", "{\"op\":\"entry\"}\xc2\xa0", kInvalid},
        EnvelopeCase{"EscapedOpName", R"({"op":"\u0065ntry","row":null})",
                     R"({"data":null,"ok":true})"},
        EnvelopeCase{"LastDuplicateWins", R"({"op":"calc","op":"entry","row":1})",
                     R"({"data":null,"ok":true})"},
        EnvelopeCase{"LastDuplicateWinsOverValid", R"({"op":"entry","op":"nope"})", kUnknown},
        EnvelopeCase{"Nesting127Levels", nested_arrays(126), kUnknown},
        EnvelopeCase{"Nesting128Levels", nested_arrays(127), kInvalid},
        EnvelopeCase{"UnclosedObject", R"({"op":"entry")", kInvalid},
        EnvelopeCase{"LiteralTypo", R"({"op":"entry","row":nul})", kInvalid}),
    [](const auto& info) { return info.param.name; });

// Repeatability alone would also hold for a constant wrong answer, so the bytes are pinned too:
// 1,5 km at a factor of 3 gives 4.5 / 1000 = 0.0045.
TEST(Wire, IdenticalRequestsGiveIdenticalBytes) {
  const std::string request =
      R"({"op":"category","status":"entered","rows":[{"amount":"1,5","unit":"km","factor":"3","source":"a"}]})";
  const std::string first = respond(request);
  EXPECT_EQ(first, respond(request));
  EXPECT_EQ(first,
            R"({"data":{"missing":0,"records":1,"status":"included","value":0.0045},"ok":true})");
}

// The members n and m lie one step outside the unsigned and signed ranges and are not used by the
// operation. The empty row cannot be valued, so null data with ok true shows that the request was
// read in full.
TEST(Wire, HugeNumbersAreAcceptedAsDoubles) {
  // Beyond the 64-bit integer classes the reader falls back to doubles instead of refusing.
  EXPECT_EQ(respond(R"({"op":"entry","n":18446744073709551616,"m":-9223372036854775809,"row":{}})"),
            R"({"data":null,"ok":true})");
}

}  // namespace
}  // namespace tallyfern::testing
