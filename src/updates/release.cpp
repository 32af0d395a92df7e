/*
 * Decides whether a release document names a version newer than the local one. newerRelease has
 * parseRelease check the document's shape, then compares both versions as SemVer; null means
 * nothing newer to offer.
 */
#include "updates/release.h"

#include <string>

#include "updates/semver.h"
#include "updates/strict_json.h"

namespace tallyfern {
namespace {

std::string_view trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const std::size_t first = s.find_first_not_of(kSpace);
  if (first == s.npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::optional<Release> parseRelease(std::string_view body) {
  const auto record = parseJsonWithoutRepeatedMembers(body);
  // A size of two with both names present rules out any extra member.
  if (!record || !record->is_object() || record->size() != 2 ||
      !record->contains("schemaVersion") || !record->contains("version")) {
    return std::nullopt;
  }
  const auto& schema = (*record)["schemaVersion"];
  const auto& version = (*record)["version"];
  // A schemaVersion of -1 or 1.0 is refused, since neither parses as an unsigned integer.
  if (!schema.is_number_unsigned() || !version.is_string()) return std::nullopt;
  return Release{schema.get<std::uint64_t>(), version.get<std::string>()};
}

Answer newerRelease(std::string_view body, std::string_view localVersionText) {
  const auto record = parseRelease(body);
  if (!record || record->schemaVersion != 1 || record->version.size() > kMaxReleaseVersionBytes) {
    return Answer::error("Invalid version metadata");
  }
  const auto release = SemVer::parse(record->version);
  if (!release) return Answer::error("Invalid release version");
  const auto local = SemVer::parse(trim(localVersionText));
  if (!local) return Answer::error("Invalid local version");
  // Pre-releases are never offered: 2.0.0-rc.1 against local 1.9.0 gives null although it ranks
  // higher.
  if (!release->preRelease.empty()) return Answer::value(nullptr);
  if (*release > *local) return Answer::value(record->version);
  return Answer::value(nullptr);
}

}  // namespace tallyfern
