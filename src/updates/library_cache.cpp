#include "updates/library_cache.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/folder_lock.h"
#include "updates/release_check.h"
#include "updates/sha256.h"

namespace tallyfern {
namespace {

using nlohmann::json;

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Runs work(i) for every i below n on a few threads; n is at most a few dozen here.
template <typename Work>
void inParallel(std::size_t n, const Work& work) {
  const std::size_t threads =
      std::min<std::size_t>(n, std::max(1u, std::thread::hardware_concurrency()));
  std::atomic<std::size_t> next{0};
  const auto drain = [&] {
    for (std::size_t i; (i = next.fetch_add(1)) < n;) work(i);
  };
  std::vector<std::jthread> helpers;
  for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(drain);
  drain();
}

// The library packs checked in this process, by the digest their text was verified against:
// a library met again under the same digest needs no second parse. Bounded, since every pack
// may be large; when full it starts afresh.
class CheckedPacks {
 public:
  bool known(const std::string& digest) {
    const std::scoped_lock lock(mutex_);
    return byDigest_.contains(digest);
  }
  std::optional<CheckedPack> find(const std::string& digest) {
    const std::scoped_lock lock(mutex_);
    const auto found = byDigest_.find(digest);
    if (found == byDigest_.end()) return std::nullopt;
    return found->second;
  }
  void keep(const std::string& digest, const CheckedPack& checked) {
    const std::scoped_lock lock(mutex_);
    if (byDigest_.size() >= 2 * kMaxCachedLibraries) byDigest_.clear();
    byDigest_.emplace(digest, checked);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, CheckedPack> byDigest_;
};

CheckedPacks& checkedPacks() {
  static CheckedPacks packs;
  return packs;
}

CheckedPack checkOnce(const LibraryRecord& record) {
  if (auto known = checkedPacks().find(record.sha256)) return std::move(*known);
  CheckedPack checked = checkLibrary(record.json);
  checkedPacks().keep(record.sha256, checked);
  return checked;
}

nlohmann::json listOf(const std::map<std::string, Pack>& libraries) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, pack] : libraries) list.push_back(*pack);
  return list;
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}  // namespace

std::optional<std::filesystem::path> libraryCacheFolder(
    const std::optional<std::filesystem::path>& localDataFolder) {
  if (!localDataFolder || localDataFolder->empty()) return std::nullopt;
  return *localDataFolder / kCacheFolderName;
}

bool isCacheFileName(std::string_view name) {
  return name.size() == 69 && name.ends_with(".json") &&
         std::all_of(name.begin(), name.begin() + 64, isHexDigit);
}

std::variant<CacheContents, Failure> loadLibraryCache(const std::filesystem::path& folder,
                                                      const Ed25519Key& key,
                                                      platform::FileSystem& fs) {
  std::error_code error;
  std::filesystem::directory_iterator listing(folder, error);
  if (error == std::errc::no_such_file_or_directory) return CacheContents{};
  if (error) return Failure("Library cache unavailable");
  std::vector<std::filesystem::directory_entry> entries;
  for (auto end = std::filesystem::directory_iterator(); listing != end; listing.increment(error)) {
    if (error) return Failure("Library cache unavailable");
    const std::string name = listing->path().filename().string();
    if (isCacheFileName(name)) entries.push_back(*listing);
  }
  if (error) return Failure("Library cache unavailable");
  if (entries.size() > kMaxCacheFiles) return Failure("Library cache limit exceeded");
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.path().filename().string() < b.path().filename().string();
  });

  // Every file read and verified up to its digests at once; then each library text not met
  // before checked once, however many files carry it; then each file judged in order.
  // A file skipped (unreadable, a link, a folder, failing verification) keeps no records.
  std::vector<std::optional<CatalogueRecords>> files(entries.size());
  inParallel(entries.size(), [&](std::size_t i) {
    std::error_code ignored;
    const auto status = entries[i].symlink_status(ignored);
    if (ignored || std::filesystem::is_directory(status) || std::filesystem::is_symlink(status)) {
      return;
    }
    const auto bytes = fs.readNoFollow(entries[i].path(), kMaxCatalogueBytes + 1);
    if (!bytes) return;
    auto verified = verifyEnvelope(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), key);
    if (auto* records = std::get_if<CatalogueRecords>(&verified)) {
      files[i] = std::move(*records);
    }
  });
  std::map<std::string_view, const LibraryRecord*> unchecked;  // by digest
  for (const auto& file : files) {
    if (!file) continue;
    for (const auto& record : file->intact) {
      if (!checkedPacks().known(record.sha256)) unchecked.emplace(record.sha256, &record);
    }
  }
  std::vector<const LibraryRecord*> distinct;
  for (const auto& [digest, record] : unchecked) distinct.push_back(record);
  inParallel(distinct.size(), [&](std::size_t i) { checkOnce(*distinct[i]); });

  CacheContents contents{{}, entries.size()};
  for (const auto& file : files) {
    if (!file) continue;
    auto packs = checkRecords(*file, checkOnce);
    if (std::holds_alternative<Failure>(packs)) continue;
    for (Pack& pack : std::get<std::vector<Pack>>(packs)) {
      const auto [at, inserted] = contents.libraries.emplace(libraryId(*pack), pack);
      if (!inserted && at->second != pack && *at->second != *pack) {
        return Failure("Conflicting signed library IDs");
      }
    }
  }
  if (contents.libraries.size() > kMaxCachedLibraries) {
    return Failure("Library cache limit exceeded");
  }
  return contents;
}

Answer cachedLibraries(const LibraryCacheSettings& cache) {
  if (!cache.folder) return Answer::error("Local library directory unavailable");
  if (isBlank(cache.keyText)) return Answer::value(json::array());
  const auto key = Ed25519Key::fromHex(cache.keyText);
  if (!key) return Answer::error("Invalid catalogue public key");
  auto loaded = loadLibraryCache(*cache.folder, *key, cache.fs);
  if (auto* failure = std::get_if<Failure>(&loaded)) return Answer::error(std::move(*failure));
  return Answer::value(listOf(std::get<CacheContents>(loaded).libraries));
}

Answer syncLibraries(const LibraryCacheSettings& cache, const HttpsEndpoint& endpoint,
                     std::stop_token cancel) {
  if (!cache.folder) return Answer::error("Local library directory unavailable");
  if (isBlank(cache.keyText)) return Answer::error("Catalogue signing key not configured");
  const auto key = Ed25519Key::fromHex(cache.keyText);
  if (!key) return Answer::error("Invalid catalogue public key");

  auto fetched = httpsGet(endpoint, kMaxCatalogueBytes, "application/json", std::move(cancel));
  if (auto* failure = std::get_if<HttpsFailure>(&fetched)) {
    return Answer::error(std::string(releaseCheckFailureText(*failure)));
  }
  const std::string& file = std::get<std::string>(fetched);
  auto downloaded = verifyCatalogue(file, *key, checkOnce);
  if (auto* failure = std::get_if<Failure>(&downloaded)) return Answer::error(std::move(*failure));

  // From here on one sync at a time per cache, across threads and across processes: two
  // windows storing conflicting catalogues would make every later load fail.
  const std::filesystem::path& folder = *cache.folder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    return Answer::error("Cannot create library cache");
  }
  static std::mutex syncing;
  const std::scoped_lock inProcess(syncing);
  const auto acrossProcesses = platform::lockFolder(folder);
  if (!acrossProcesses) return Answer::error("Library cache unavailable");

  auto loaded = loadLibraryCache(folder, *key, cache.fs);
  if (auto* failure = std::get_if<Failure>(&loaded)) return Answer::error(std::move(*failure));
  const CacheContents& cached = std::get<CacheContents>(loaded);
  std::map<std::string, Pack> offered;
  for (const Pack& pack : std::get<std::vector<Pack>>(downloaded)) {
    offered.emplace(libraryId(*pack), pack);
  }
  for (const auto& [id, pack] : cached.libraries) {
    const auto same = offered.find(id);
    if (same != offered.end() && same->second != pack && *same->second != *pack) {
      return Answer::error("Published library ID cannot be overwritten");
    }
  }
  for (const auto& [id, pack] : cached.libraries) {
    if (!offered.contains(id)) {
      return Answer::error("Catalogue would remove previously available libraries");
    }
  }

  const std::filesystem::path target = folder / (sha256Hex(file) + ".json");
  const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
  // A regular file already under the name is this catalogue, unless it was damaged since; a
  // damaged one is skipped by every load, so it is replaced rather than kept.
  const auto existing = cache.fs.readNoFollow(target, kMaxCatalogueBytes + 1);
  const bool kept =
      existing && std::equal(existing->begin(), existing->end(), bytes.begin(), bytes.end());
  if (!kept) {
    if (!existing && cached.cacheFiles >= kMaxCacheFiles) {
      return Answer::error("Library cache limit exceeded");
    }
    const std::filesystem::path transient =
        folder / ("." + std::to_string(platform::currentProcessId()) + ".tmp");
    cache.fs.remove(transient);  // left by an earlier failed write of this process id
    auto out = cache.fs.createExclusive(transient, {});
    if (!out) return Answer::error("Cannot save library cache");
    bool saved = out->write(bytes) && out->flush();
    saved = out->close() && saved;
    out.reset();
    if (!saved) {
      cache.fs.remove(transient);
      return Answer::error("Cannot save library cache");
    }
    if (!cache.fs.replace(transient, target)) {
      cache.fs.remove(transient);
      return Answer::error("Cannot commit library cache");
    }
    cache.fs.flushFolder(folder);
  }

  // The cache as a new load would find it: the lock keeps every other writer out, the cached
  // libraries all stand among the downloaded ones, equal, and the new file carries those.
  if (offered.size() > kMaxCachedLibraries) return Answer::error("Library cache limit exceeded");
  return Answer::value(listOf(offered));
}

}  // namespace tallyfern
