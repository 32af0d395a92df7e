// Atomic replacement of a file: a temporary file beside the target is written, flushed to the
// device and renamed over the target; on any failure it is removed and the target is untouched.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tallyfern {

// The system calls the write goes through, so that tests can make any one of them fail.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Returns a descriptor, or -1 when the file exists or cannot be created.
  virtual int createExclusive(const std::string& path);
  virtual bool writeAll(int fd, std::span<const std::uint8_t> bytes);
  virtual bool flush(int fd);
  virtual bool close(int fd);
  virtual bool rename(const std::string& from, const std::string& to);
  virtual void remove(const std::string& path);
  // 16 bytes from the system's cryptographic random source.
  virtual bool randomBytes(std::span<std::uint8_t> out);
};

FileSystem& systemFileSystem();

enum class WriteOutcome { written, invalidDestination, cannotCreate, cannotSave };

// The temporary file's name: ".carbon-export-" + 32 lower-case hex digits + ".tmp".
std::string temporaryName(std::span<const std::uint8_t, 16> random);

WriteOutcome writeAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                             FileSystem& fs = systemFileSystem());

}  // namespace tallyfern
