#include "platform/user_folders.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

#include <memory>
#include <string>

#include "platform/win32/wide_text.h"

namespace tallyfern::platform {

// The Local AppData known folder: per user and never roamed to other machines.
std::optional<std::filesystem::path> localDataFolder(std::string_view applicationId) {
  PWSTR raw = nullptr;
  const HRESULT result =
      SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &raw);
  const std::unique_ptr<wchar_t, decltype(&CoTaskMemFree)> owned(raw, CoTaskMemFree);
  const auto id = wideText(applicationId);
  if (FAILED(result) || raw == nullptr || *raw == L'\0' || !id) return std::nullopt;
  return std::filesystem::path(raw) / *id;
}

}  // namespace tallyfern::platform
