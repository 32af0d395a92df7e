// The save request's limits, name rule and format table: which files the host agrees to write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallyfern {

inline constexpr std::size_t kMaxBase64Length = 89'478'488;
inline constexpr std::size_t kMaxExportBytes = 67'108'864;
inline constexpr std::size_t kMaxNameBytes = 96;
inline constexpr std::size_t kMinWorkbookBytes = 22;
inline constexpr std::size_t kMaxWorkbookBytes = 2'097'152;
inline constexpr std::string_view kNamePrefix = "carbon-footprint-";

struct ExportFormat {
  std::string_view extension;
  std::string_view filterLabel;
  std::string_view filterPattern;
};

struct NameParts {
  std::string_view stem;
  std::string_view extension;
};

// The extension is the text after the last dot (empty after a trailing dot, which no format
// lists); a name without a dot, or whose only dot is its first character, has none.
std::optional<NameParts> splitName(std::string_view name);

// A request that passed every check before the dialog.
struct CheckedExport {
  std::vector<std::uint8_t> bytes;
  ExportFormat format;
};

// Runs the checks on the proposed name and Base64 text in their fixed order; the first failing
// check gives the answer text.
std::variant<CheckedExport, std::string> checkExport(std::string_view filename,
                                                     std::string_view base64);

}  // namespace tallyfern
