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

Answer newerRelease(std::string_view body, std::string_view localVersionText) {
  const Answer invalid = Answer::error("Invalid version metadata");
  const auto record = parseJsonWithoutRepeatedMembers(body);
  if (!record || !record->is_object() || record->size() != 2 ||
      !record->contains("schemaVersion") || !record->contains("version")) {
    return invalid;
  }
  const auto& schema = (*record)["schemaVersion"];
  const auto& versionValue = (*record)["version"];
  if (!schema.is_number_unsigned() || !versionValue.is_string()) return invalid;
  const auto& version = versionValue.get_ref<const std::string&>();
  if (schema.get<std::uint64_t>() != 1 || version.size() > kMaxReleaseVersionBytes) return invalid;

  const auto release = SemVer::parse(version);
  if (!release) return Answer::error("Invalid release version");
  const auto local = SemVer::parse(trim(localVersionText));
  if (!local) return Answer::error("Invalid local version");
  if (!release->preRelease.empty()) return Answer::value(nullptr);
  if (*release > *local) return Answer::value(version);
  return Answer::value(nullptr);
}

}  // namespace tallyfern
