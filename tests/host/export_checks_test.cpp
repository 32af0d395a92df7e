// The save request checks before any dialog: limits, strict Base64, name rule, format table.
#include <gtest/gtest.h>

#include <variant>

#include "exports/base64.h"
#include "exports/export_format.h"
#include "test_files.h"

using tallyfern::CheckedExport;
using tallyfern::checkExport;

namespace {

// The same workbook bytes are refused under carbon-footprint-2025.xlsm, so a workbook is accepted
// by its exact name and not just by prefix and extension.
const std::string kA19 = "carbon-footprint-ekn-a19-preview-not-for-submission.xlsm";
const std::string kA20 = "carbon-footprint-ekn-a20-preview-not-for-submission.xlsm";

struct Case {
  std::string label;
  std::string filename;
  std::string base64;
  std::string expected;  // empty: accepted
};

// Fills the stem with x up to the wanted total: 96 bytes with "json" is 17 for the prefix, 74 x,
// the dot and 4 for the extension. The total must be at least prefix, dot and extension together,
// or the unsigned subtraction wraps.
std::string nameOfLength(std::size_t bytes, std::string_view extension) {
  const std::string prefix = "carbon-footprint-";
  return prefix + std::string(bytes - prefix.size() - extension.size() - 1, 'x') + "." +
         std::string(extension);
}

// Rows are grouped by the answer they expect. An empty Base64 text is valid and decodes to no
// bytes, so the empty file gets "Invalid export" and not "Invalid export data". "e30=" is the text
// {}, while "e31=" differs only in the two bits that padding leaves unused, which must be zero.
// The oversized workbook is 2 MiB plus one byte.
std::vector<Case> cases() {
  const std::string json = base64("{\"a\":[1,2]}");
  return {
      {"json accepted", "carbon-footprint-2025.json", json, ""},
      {"pdf accepted", "carbon-footprint-2025.pdf", base64("%PDF-1.7\n"), ""},
      {"csv accepted", "carbon-footprint-2025.csv", base64("a;b\n\xce\xb1;2\n"), ""},
      {"csv with byte-order mark accepted", "carbon-footprint-2025.csv",
       base64("\xEF\xBB\xBF"
              "a;b\n"),
       ""},
      {"a19 workbook accepted", kA19, base64(workbook()), ""},
      {"a20 workbook accepted", kA20, base64(workbook(100)), ""},
      {"96-byte name accepted", nameOfLength(96, "json"), json, ""},
      {"stem exactly the prefix accepted", "carbon-footprint-.json", json, ""},
      {"dotted stem accepted", "carbon-footprint-ekn.draft.json", json, ""},

      {"base64 without padding", "carbon-footprint-2025.json", "e30", "Invalid export data"},
      {"base64 with a stray character", "carbon-footprint-2025.json", "e30*",
       "Invalid export data"},
      {"base64 with a line break", "carbon-footprint-2025.json", "e30=\n", "Invalid export data"},
      {"base64 url alphabet", "carbon-footprint-2025.json", "-_-_", "Invalid export data"},
      {"base64 padding inside", "carbon-footprint-2025.json", "e3=0", "Invalid export data"},
      {"base64 non-zero trailing bits", "carbon-footprint-2025.json",
       "e31=", "Invalid export data"},
      {"base64 triple padding", "carbon-footprint-2025.json", "e===", "Invalid export data"},

      {"no extension", "carbon-footprint-2025", json, "Invalid export name"},
      {"empty extension", "carbon-footprint-2025.", json, "Invalid export format"},
      {"only dot first", ".json", json, "Invalid export name"},
      {"stem not UTF-8", "carbon-footprint-\xff.json", json, "Invalid export name"},

      {"97-byte name", nameOfLength(97, "json"), json, "Invalid export"},
      {"stem without the final hyphen", "carbon-footprint.json", json, "Invalid export"},
      {"other prefix", "emission-factors-2025.json", json, "Invalid export"},
      {"space in name", "carbon-footprint-20 25.json", json, "Invalid export"},
      {"folder in name", "carbon-footprint-/x.json", json, "Invalid export"},
      {"non-ASCII letter", "carbon-footprint-\xce\xb1.json", json, "Invalid export"},
      {"empty file", "carbon-footprint-2025.json", "", "Invalid export"},

      {"capital extension", "carbon-footprint-2025.JSON", json, "Invalid export format"},
      {"unlisted extension", "carbon-footprint-2025.txt", base64("x"), "Invalid export format"},
      {"json not parsing", "carbon-footprint-2025.json", base64("{\"a\":"),
       "Invalid export format"},
      {"json with two values", "carbon-footprint-2025.json", base64("{} {}"),
       "Invalid export format"},
      // A NUL ends the text for a parser that reads up to it; whatever follows is refused too.
      {"json with a NUL and more after it", "carbon-footprint-2025.json",
       base64(std::string("{\"a\":1}\0<script>", 16)), "Invalid export format"},
      {"json with a NUL at its end", "carbon-footprint-2025.json",
       base64(std::string("{\"a\":1}\0", 8)), "Invalid export format"},
      {"json with a NUL in white space", "carbon-footprint-2025.json",
       base64(std::string("{\0}", 3)), "Invalid export format"},
      {"pdf header missing", "carbon-footprint-2025.pdf", base64("%PDF"), "Invalid export format"},
      {"csv invalid UTF-8", "carbon-footprint-2025.csv", base64("a;\xC3\x28\n"),
       "Invalid export format"},
      {"csv surrogate", "carbon-footprint-2025.csv", base64("\xED\xA0\x80"),
       "Invalid export format"},
      {"csv overlong", "carbon-footprint-2025.csv", base64("\xC0\xAF"), "Invalid export format"},
      {"workbook with a comment", kA19, base64(workbook(0, "note")), "Invalid export format"},
      {"workbook over 2 MiB", kA19, base64(workbook(2'097'152 - 52 + 1)), "Invalid export format"},
      {"workbook under another name", "carbon-footprint-2025.xlsm", base64(workbook()),
       "Invalid export format"},
      {"workbook not a zip", kA20, base64(std::string(30, 'x')), "Invalid export format"},
  };
}

// Found by GoogleTest through argument-dependent lookup, so it must stay in the namespace of Case.
// It makes failures show the label and not a dump of the object's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class ExportChecks : public testing::TestWithParam<Case> {};

// The expected text fixes which check answers when a request breaks more than one rule.
TEST_P(ExportChecks, AnswersTheFirstFailingCheck) {
  const Case& c = GetParam();
  const auto result = checkExport(c.filename, c.base64);
  if (c.expected.empty()) {
    // The streamed std::get is evaluated only when the assertion fails, when the variant does hold
    // a text; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<CheckedExport>(result)) << std::get<std::string>(result);
  } else {
    ASSERT_TRUE(std::holds_alternative<std::string>(result));
    EXPECT_EQ(std::get<std::string>(result), c.expected);
  }
}

// GoogleTest allows only letters, digits and underscores in these names and requires them to be
// unique, so two labels must not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Table, ExportChecks, testing::ValuesIn(cases()), [](const auto& info) {
  std::string name;
  for (char ch : info.param.label) name += std::isalnum(ch) ? ch : '_';
  return name;
});

// 64 MiB is 67,108,864 bytes, which Base64 turns into 22,369,622 groups of four, or 89,478,488
// characters. A text one character longer is not valid Base64 either, so the answer "Export too
// large" shows that the length is checked before decoding.
TEST(ExportChecks, SizeLimitsSitAtExactly64MiB) {
  EXPECT_EQ(
      std::get<std::string>(checkExport("carbon-footprint-big.json", std::string(89'478'489, 'A'))),
      "Export too large");
  const std::string limit(67'108'864, 'a');
  const std::string text = base64(limit);
  ASSERT_EQ(text.size(), 89'478'488u);
  EXPECT_TRUE(std::holds_alternative<CheckedExport>(checkExport("carbon-footprint-big.csv", text)));
  // One byte more still fits the Base64 limit exactly, so the decoded size refuses it.
  const std::string over = base64(limit + "a");
  // 67,108,865 bytes need the same number of groups; only the padding shrinks from two characters
  // to one.
  ASSERT_EQ(over.size(), 89'478'488u);
  EXPECT_EQ(std::get<std::string>(checkExport("carbon-footprint-big.csv", over)), "Invalid export");
}

TEST(ExportChecks, WorkbookAtExactly2MiBIsAccepted) {
  // The helper's file is 52 bytes larger than the number passed in, which the next assertion
  // confirms. The table's oversized row uses the same sum plus one.
  const std::string file = workbook(2'097'152 - 52);
  ASSERT_EQ(file.size(), 2'097'152u);
  EXPECT_TRUE(std::holds_alternative<CheckedExport>(checkExport(kA19, base64(file))));
}

// Lengths 0 to 6 cover each remainder modulo 3, so no padding, two characters and one all occur.
// The last value holds a NUL and bytes above 0x7F; its explicit length of 3 keeps the string from
// ending at the NUL.
TEST(Base64, DecodesEveryPaddingLengthExactly) {
  for (const std::string& bytes : std::vector<std::string>{
           "", "f", "fo", "foo", "foob", "fooba", "foobar", std::string("\xff\x00\x80", 3)}) {
    const auto decoded = tallyfern::decodeBase64Strict(base64(bytes));
    ASSERT_TRUE(decoded) << bytes;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), bytes);
  }
}

}  // namespace

namespace {

TEST(ExportChecks, DeeplyNestedJsonIsCheckedWithoutExhaustingTheStack) {
  // The check runs on a worker thread; a recursive parser would crash the whole program here.
  const std::size_t depth = 5'000'000;
  // Ten million bytes, about 13.3 million Base64 characters, so the size limits do not get in the
  // way of the parser.
  const std::string nested = std::string(depth, '[') + std::string(depth, ']');
  EXPECT_TRUE(std::holds_alternative<CheckedExport>(
      checkExport("carbon-footprint-deep.json", base64(nested))));
  // Dropping the first bracket leaves 4,999,999 opening and 5,000,000 closing ones. The error
  // shows only at the very last character, so the check must follow the nesting to the end.
  EXPECT_EQ(
      std::get<std::string>(checkExport("carbon-footprint-deep.json", base64(nested.substr(1)))),
      "Invalid export format");
}

}  // namespace
