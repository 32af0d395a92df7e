// The per-user cache of downloaded catalogue files and the two commands on it:
// cached_libraries answers the verified libraries already kept, sync_libraries downloads the
// current catalogue, keeps it and answers the whole cache. The cache only grows.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

#include "bridge/answer.h"
#include "platform/file_system.h"
#include "updates/catalogue.h"
#include "updates/https_client.h"

namespace tallyfern {

inline constexpr std::size_t kMaxCacheFiles = 60;
inline constexpr std::size_t kMaxCachedLibraries = 26;
inline constexpr std::string_view kCacheFolderName = "signed-libraries";

// The cache folder inside the local data folder, when the shell can name one.
std::optional<std::filesystem::path> libraryCacheFolder(
    const std::optional<std::filesystem::path>& localDataFolder);

// Whether a folder entry's name is a cache file's: 64 hexadecimal digits and ".json".
bool isCacheFileName(std::string_view name);

struct CacheContents {
  std::map<std::string, Pack> libraries;  // by ID
  std::size_t cacheFiles = 0;             // entries named like cache files, whatever they hold
};

std::variant<CacheContents, Failure> loadLibraryCache(const std::filesystem::path& folder,
                                                      const Ed25519Key& key,
                                                      platform::FileSystem& fs);

struct LibraryCacheSettings {
  std::optional<std::filesystem::path> folder;  // nothing: no local data folder
  std::string keyText;
  platform::FileSystem& fs = platform::systemFileSystem();
};

Answer cachedLibraries(const LibraryCacheSettings& cache);

Answer syncLibraries(const LibraryCacheSettings& cache, const HttpsEndpoint& endpoint,
                     std::stop_token cancel = {});

}  // namespace tallyfern
