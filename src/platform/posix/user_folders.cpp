/*
 * Finds the data folder from the environment, falling back to the home folder and, for that, to
 * the password database, and accepts only absolute bases.
 */
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tallyfern::platform {
namespace {

std::optional<std::filesystem::path> absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;  // relative values are to be ignored
  return path;
}

std::optional<std::filesystem::path> homeFolder() {
  if (auto home = absoluteVariable("HOME")) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // The call returns 0 with found null when the user has no entry, so both are tested.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_dir == nullptr) {
    return std::nullopt;
  }
  // pw_dir points into buffer; the path takes its own copy before buffer is freed.
  std::filesystem::path home(found->pw_dir);
  if (!home.is_absolute()) return std::nullopt;
  return home;
}

}  // namespace

// The user's data folder of the XDG base-directory rules: $XDG_DATA_HOME, else
// ~/.local/share.
std::optional<std::filesystem::path> localDataFolder(std::string_view applicationId) {
  std::optional<std::filesystem::path> base = absoluteVariable("XDG_DATA_HOME");
  if (!base) {
    const auto home = homeFolder();
    if (!home) return std::nullopt;
    base = *home / ".local" / "share";
  }
  // With XDG_DATA_HOME unset and /home/a as the home folder, this gives /home/a/.local/share
  // followed by the id.
  return *base / std::string(applicationId);
}

}  // namespace tallyfern::platform
