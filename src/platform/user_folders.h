// The per-user folders the host keeps its own data in.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tallyfern::platform {

// The application's per-user local (non-roaming) data folder, named by `applicationId` inside
// the system's one; nothing when the system cannot name it. The folder may not exist yet.
std::optional<std::filesystem::path> localDataFolder(std::string_view applicationId);

}  // namespace tallyfern::platform
