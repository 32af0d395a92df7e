// Operations `entry` and `category`.
#include <gtest/gtest.h>

#include <string>

#include "kernel_test_support.h"

namespace tallyfern::testing {
namespace {

// Sends whole requests through respond and compares the answers. An entry becomes tonnes: a unit
// in CO₂e is taken directly, and another listed unit is multiplied by its factor and divided by
// 1000. An entry that cannot be valued gives null data with ok still true, not an error. A
// category adds up its valued rows and counts the others as missing, while a bad status or bad
// rows give an error envelope. Because the response text is compared byte for byte, number layout
// and member order are checked too.
struct EntryCase {
  std::string name;
  std::string row;
  std::string data;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's contents.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class EntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryTest, ValuesTheEntry) {
  EXPECT_EQ(respond(R"({"op":"entry","row":)" + GetParam().row + "}"),
            R"({"data":)" + GetParam().data + R"(,"ok":true})");
}

// 12 km at a factor of 0,2 gives 12 × 0.2 / 1000, written as 0.0024000000000000002 because of
// double rounding. A source that is absent or only white space makes the entry null, even for a
// direct unit. Direct units never read the factor, so "abc" does no harm there. Units match
// exactly: "kwh" and "t CO2e" are not accepted. The case names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Entry, EntryTest,
    ::testing::Values(
        EntryCase{"DirectTonnes", R"({"amount":"12","unit":"t CO₂e","source":"s"})", "12.0"},
        EntryCase{"DirectKilograms", R"({"amount":"12","unit":"kg CO₂e","source":"s"})", "0.012"},
        EntryCase{"DecimalCommaFactor",
                  R"({"amount":"12","unit":"km","factor":"0,2","source":"s"})",
                  "0.0024000000000000002"},
        EntryCase{"NumberAmount", R"({"amount":12,"unit":"t CO₂e","source":"s"})", "12.0"},
        EntryCase{"DirectWithoutSource", R"({"amount":"12","unit":"t CO₂e"})", "null"},
        EntryCase{"BlankSource", R"({"amount":"12","unit":"t CO₂e","source":" \u3000"})", "null"},
        EntryCase{"FactorWithoutSource", R"({"amount":"12","unit":"km","factor":"0.2"})", "null"},
        EntryCase{"EmptyFactor", R"({"amount":"12","unit":"km","factor":"","source":"s"})", "null"},
        EntryCase{"DirectIgnoresFactor",
                  R"({"amount":"12","unit":"t CO₂e","factor":"abc","source":"s"})", "12.0"},
        EntryCase{"UnitOutsideTheSixteen",
                  R"({"amount":"12","unit":"kwh","factor":"1","source":"s"})", "null"},
        EntryCase{"AsciiCo2Unit", R"({"amount":"12","unit":"t CO2e","source":"s"})", "null"},
        EntryCase{"CubicMetres", R"({"amount":"10","unit":"m³","factor":"0.1913","source":"s"})",
                  "0.001913"},
        EntryCase{"BadAmount", R"({"amount":"1.234,5","unit":"t CO₂e","source":"s"})", "null"},
        EntryCase{"RowNotObject", "[1,2]", "null"}, EntryCase{"RowMissing", "null", "null"}),
    [](const auto& info) { return info.param.name; });

// The loop holds the fourteen units that need a factor; the two CO₂e units are covered by the
// table above. Each gives 2 × 500 / 1000 = 1.0.
TEST(Entry, AcceptsEverySixteenUnits) {
  for (const char* unit : {"EUR", "kg", "t", "km", "passenger-km", "tonne-km", "kWh", "MWh", "L",
                           "unit", "night", "m³", "kWh NCV", "MJ NCV"}) {
    const std::string request = std::string(R"({"op":"entry","row":{"amount":"2","unit":")") +
                                unit + R"(","factor":"500","source":"s"}})";
    EXPECT_EQ(respond(request), R"({"data":1.0,"ok":true})") << unit;
  }
}

struct CategoryCase {
  std::string name;
  std::string request;
  std::string response;
};

void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

class CategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryTest, Aggregates) { EXPECT_EQ(respond(GetParam().request), GetParam().response); }

// Worth 1.5 t as it stands.
const std::string kRowValued15 = R"({"amount":"1.5","unit":"t CO₂e","source":"a"})";
// Has no factor for its km, so it counts as missing.
const std::string kRowUnvalued = R"({"amount":"3","unit":"km","source":"b"})";
// Worth 2000 / 1000 = 2 t.
const std::string kRowValued2 = R"({"amount":"2000","unit":"kg CO₂e","source":"c"})";

// Partial adds 1.5 and 2 to 3.5 with two records and one missing. If no row has a value, the
// status is "invalid" and the value member is left out; a row that is not an object, such as 7,
// also counts as missing. With "na" and "unknown" the rows are not needed or checked, so even 5
// passes. "included" appears only in answers and is refused as a request status.
INSTANTIATE_TEST_SUITE_P(
    Category, CategoryTest,
    ::testing::Values(
        CategoryCase{
            "Partial",
            R"({"op":"category","status":"entered","rows":[)" + kRowValued15 + "," + kRowUnvalued +
                "," + kRowValued2 + "]}",
            R"({"data":{"missing":1,"records":2,"status":"included","value":3.5},"ok":true})"},
        CategoryCase{"Empty", R"({"op":"category","status":"entered","rows":[]})",
                     R"({"data":{"missing":0,"records":0,"status":"invalid"},"ok":true})"},
        CategoryCase{"NoneValued",
                     R"({"op":"category","status":"entered","rows":[)" + kRowUnvalued + ",7]}",
                     R"({"data":{"missing":2,"records":0,"status":"invalid"},"ok":true})"},
        CategoryCase{"NotApplicableIgnoresRows", R"({"op":"category","status":"na","rows":5})",
                     R"({"data":{"status":"na"},"ok":true})"},
        CategoryCase{"UnknownWithoutRows", R"({"op":"category","status":"unknown"})",
                     R"({"data":{"status":"unknown"},"ok":true})"},
        CategoryCase{"RowsNotArray", R"({"op":"category","status":"entered","rows":{}})",
                     R"({"error":"Invalid rows","ok":false})"},
        CategoryCase{"RowsMissing", R"({"op":"category","status":"entered"})",
                     R"({"error":"Invalid rows","ok":false})"},
        CategoryCase{"StatusInvalid", R"({"op":"category","status":"included","rows":[]})",
                     R"({"error":"Invalid status","ok":false})"},
        CategoryCase{"StatusMissing", R"({"op":"category","rows":[]})",
                     R"({"error":"Invalid status","ok":false})"}),
    [](const auto& info) { return info.param.name; });

// Added in the given order the sum is 0.6000000000000001, in reverse 0.6, so reordering the
// additions changes the response.
TEST(Category, SumsInEntryOrder) {
  // 0.1 + 0.2 + 0.3 differs from 0.3 + 0.2 + 0.1 in double arithmetic: the order is fixed.
  auto row = [](const char* amount) {
    return std::string(R"({"amount":")") + amount + R"(","unit":"t CO₂e","source":"s"})";
  };
  const Response response(R"({"op":"category","status":"entered","rows":[)" + row("0.1") + "," +
                          row("0.2") + "," + row("0.3") + "]}");
  // Exact comparison on purpose: a tolerance would hide a changed order.
  EXPECT_EQ(response.number("value"), (0.0 + 0.1 + 0.2) + 0.3);
  EXPECT_EQ(response.number("records"), 3.0);
}

}  // namespace
}  // namespace tallyfern::testing
