// An exclusive lock on a folder, held against other processes until it is destroyed.
#pragma once

#include <filesystem>
#include <memory>

namespace tallyfern::platform {

class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

// Waits until no other process holds the folder's lock; nothing when the folder cannot be
// locked (it does not exist, or the system refuses).
std::unique_ptr<FolderLock> lockFolder(const std::filesystem::path& folder);

// The id of the running process.
unsigned long currentProcessId();

}  // namespace tallyfern::platform
