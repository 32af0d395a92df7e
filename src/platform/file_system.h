// The file operations the host needs from the system, behind an interface so that tests can
// make any one of them fail. Paths are native paths; no caller builds them from text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tallyfern::platform {

// A file open for writing; the destructor closes it when close() was not called.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  // Writes every byte, or fails.
  virtual bool write(std::span<const std::uint8_t> bytes) = 0;
  // Flushes what was written to the device.
  virtual bool flush() = 0;
  virtual bool close() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates a new file for writing; fails when anything exists under that name, a link
  // included. When `permissionsOf` names an existing file, the new file gets its access rights
  // (and its owner where the system permits) before any byte is written, so that a file
  // replacing it is readable by no one who could not read the old one.
  virtual std::unique_ptr<WritableFile> createExclusive(
      const std::filesystem::path& path, const std::filesystem::path& permissionsOf) = 0;
  // Renames `from` to `to`, replacing a file at `to` in one step.
  virtual bool replace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual bool remove(const std::filesystem::path& path) = 0;
  // Makes the folder's entries (a file just renamed into it) durable.
  virtual bool flushFolder(const std::filesystem::path& folder) = 0;
  // At most `limit` bytes of a regular file; nothing for a folder, a link (never followed) or
  // a file that cannot be opened or read.
  virtual std::optional<std::vector<std::uint8_t>> readNoFollow(const std::filesystem::path& path,
                                                                std::size_t limit) = 0;
};

FileSystem& systemFileSystem();

}  // namespace tallyfern::platform
