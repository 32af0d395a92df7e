/*
 * Decides whether a proposed export may be saved. checkExport caps the encoded text, decodes it,
 * splits and tests the name, then finds the format by extension and tests the bytes against it.
 * The first failure comes back as the string alternative; success hands over the decoded bytes
 * with a copy of their format entry. splitName also serves the later test of the destination's
 * name.
 */
#include "exports/export_format.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "exports/base64.h"
#include "exports/utf8.h"

namespace tallyfern {
namespace {

constexpr std::array<ExportFormat, 4> kFormats{{
    {"json", "JSON (*.json)", "*.json"},
    {"xlsm", "Excel (*.xlsm)", "*.xlsm"},
    {"pdf", "PDF (*.pdf)", "*.pdf"},
    {"csv", "CSV (*.csv)", "*.csv"},
}};

// A workbook is accepted only under one of these exact names; the common prefix is not enough.
constexpr std::array<std::string_view, 2> kWorkbookNames{
    "carbon-footprint-ekn-a19-preview-not-for-submission.xlsm",
    "carbon-footprint-ekn-a20-preview-not-for-submission.xlsm",
};

bool isNameByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

bool startsWith(std::span<const std::uint8_t> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool isWorkbook(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (std::find(kWorkbookNames.begin(), kWorkbookNames.end(), name) == kWorkbookNames.end()) {
    return false;
  }
  // The lower bound also keeps last(22) below in range, since it needs at least 22 bytes.
  if (bytes.size() < kMinWorkbookBytes || bytes.size() > kMaxWorkbookBytes) return false;
  // An empty archive comment puts the end-of-central-directory record exactly 22 bytes from
  // the end.
  return startsWith(bytes, "PK\x03\x04") && startsWith(bytes.last(22), "PK\x05\x06");
}

bool contentMatches(std::string_view extension, std::string_view name,
                    std::span<const std::uint8_t> bytes) {
  // A NUL byte can stand nowhere in JSON text; refused before parsing, which could otherwise
  // stop at it and judge only the part before.
  if (extension == "json") {
    return std::find(bytes.begin(), bytes.end(), std::uint8_t{0}) == bytes.end() &&
           nlohmann::json::accept(bytes.begin(), bytes.end());
  }
  if (extension == "xlsm") return isWorkbook(name, bytes);
  if (extension == "pdf") return startsWith(bytes, "%PDF-");
  if (extension == "csv") return isValidUtf8(bytes);
  return false;
}

}  // namespace

std::optional<NameParts> splitName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return NameParts{name.substr(0, dot), name.substr(dot + 1)};
}

std::variant<CheckedExport, std::string> checkExport(std::string_view filename,
                                                     std::string_view base64) {
  // The limit is the padded length of 67,108,864 bytes: 22,369,622 groups of four characters.
  // Those groups can hold up to 67,108,866 bytes, so the decoded size is tested again below.
  if (base64.size() > kMaxBase64Length) return std::string("Export too large");
  auto bytes = decodeBase64Strict(base64);
  if (!bytes) return std::string("Invalid export data");

  const auto parts = splitName(filename);
  // Decides only which answer is given: broken UTF-8 stops here, while valid non-ASCII letters
  // fail the byte test that follows.
  if (!parts || !isValidUtf8(parts->stem) || !isValidUtf8(parts->extension)) {
    return std::string("Invalid export name");
  }
  if (filename.size() > kMaxNameBytes ||
      !std::all_of(filename.begin(), filename.end(), isNameByte) ||
      parts->stem.size() < kNamePrefix.size() || !parts->stem.starts_with(kNamePrefix) ||
      bytes->empty() || bytes->size() > kMaxExportBytes) {
    return std::string("Invalid export");
  }

  // Case matters here: a proposed name ending in .PDF finds no entry.
  const auto format = std::find_if(kFormats.begin(), kFormats.end(), [&](const ExportFormat& f) {
    return f.extension == parts->extension;
  });
  if (format == kFormats.end() || !contentMatches(format->extension, filename, *bytes)) {
    return std::string("Invalid export format");
  }
  return CheckedExport{std::move(*bytes), *format};
}

}  // namespace tallyfern
