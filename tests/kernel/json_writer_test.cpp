// The response number format and string escaping.
#include "wire/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tallyfern::wire {
namespace {

// Writes single values into a fresh ByteBuffer and compares the exact bytes. The helpers
// number_text and string_text copy the result out, because the view ends with the buffer. One
// table fixes the number layout, and the remaining tests cover round trips, escapes and
// JsonWriter's objects.
std::string number_text(double value) {
  ByteBuffer out;
  write_number(out, value);
  return std::string(out.view());
}

std::string string_text(std::string_view value) {
  ByteBuffer out;
  write_string(out, value);
  return std::string(out.view());
}

struct NumberFormatCase {
  double value;
  std::string text;
};

class NumberFormatTest : public ::testing::TestWithParam<NumberFormatCase> {};

TEST_P(NumberFormatTest, WritesTheFixedLayout) {
  EXPECT_EQ(number_text(GetParam().value), GetParam().text);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Plain notation runs from 0.00001 up to just below 1e16 and keeps ".0" on whole values; outside
// it the exponent form has no ".0" and puts a plus before positive exponents. Negative zero loses
// its sign, and infinities and NaN become null, since JSON has no spelling for them.
INSTANTIATE_TEST_SUITE_P(
    Writer, NumberFormatTest,
    ::testing::Values(NumberFormatCase{0.0, "0.0"}, NumberFormatCase{-0.0, "0.0"},
                      NumberFormatCase{1.0, "1.0"}, NumberFormatCase{0.25, "0.25"},
                      NumberFormatCase{12.0, "12.0"}, NumberFormatCase{1e15, "1000000000000000.0"},
                      NumberFormatCase{9999999999999998.0, "9999999999999998.0"},
                      NumberFormatCase{1e16, "1e+16"}, NumberFormatCase{1.5e17, "1.5e+17"},
                      NumberFormatCase{1e-5, "0.00001"}, NumberFormatCase{1.25e-5, "0.0000125"},
                      NumberFormatCase{1e-6, "1e-6"}, NumberFormatCase{1.5e-6, "1.5e-6"},
                      NumberFormatCase{9.999999999999999e-6, "9.999999999999999e-6"},
                      NumberFormatCase{0.0024000000000000002, "0.0024000000000000002"},
                      NumberFormatCase{0.1 + 0.2, "0.30000000000000004"},
                      NumberFormatCase{123456.789, "123456.789"}, NumberFormatCase{1e300, "1e+300"},
                      NumberFormatCase{5e-324, "5e-324"}, NumberFormatCase{-2.5, "-2.5"},
                      NumberFormatCase{kInfinity, "null"}, NumberFormatCase{-kInfinity, "null"},
                      NumberFormatCase{std::nan(""), "null"}));

// Exact equality, not closeness: 29.639999999999997 needs all 17 digits to come back as the same
// double.
TEST(Writer, RoundTripsShortestDigits) {
  for (const double value : {0.1, 1.0 / 3.0, 2.658106712, 29.639999999999997, 1e-7, 4.35e20}) {
    EXPECT_EQ(std::stod(number_text(value)), value) << number_text(value);
  }
}

TEST(Writer, EscapesMinimally) {
  EXPECT_EQ(string_text("a\"b\\c"), R"("a\"b\\c")");
  EXPECT_EQ(string_text("\b\t\n\f\r"), R"("\b\t\n\f\r")");
  // The length is passed because the text begins with a NUL, where a plain C string would end.
  EXPECT_EQ(string_text(std::string_view("\x00\x01\x1f", 3)), R"("\u0000\u0001\u001f")");
  // Slash, DEL and non-ASCII text pass through unescaped.
  EXPECT_EQ(string_text("/ \x7f t CO₂e Ελλάδα"), "\"/ \x7f t CO₂e Ελλάδα\"");
}

// Counts carry no ".0", unlike write_number, and the writer places the comma between members
// itself.
TEST(Writer, WritesCountsAsIntegers) {
  ByteBuffer out;
  JsonWriter writer(out);
  writer.begin_object();
  writer.key("missing");
  writer.count(0);
  writer.key("records");
  writer.count(100);
  writer.end_object();
  EXPECT_EQ(out.view(), R"({"missing":0,"records":100})");
}

}  // namespace
}  // namespace tallyfern::wire
