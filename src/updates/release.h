// The release metadata document and the decision whether it names a newer release.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/answer.h"

namespace tallyfern {

inline constexpr std::size_t kMaxReleaseBytes = 8'192;
inline constexpr std::size_t kMaxReleaseVersionBytes = 80;

// The release metadata document: exactly these two members, none repeated.
struct Release {
  std::uint64_t schemaVersion;
  std::string version;
};

std::optional<Release> parseRelease(std::string_view body);

// The newer version text exactly as the document has it, or null; or the failure text.
Answer newerRelease(std::string_view body, std::string_view localVersionText);

}  // namespace tallyfern
