#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace tallyfern::platform {
namespace {

class PosixFile final : public WritableFile {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  bool write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
  }

  bool flush() override { return ::fsync(fd_) == 0; }

  bool close() override {
    const int fd = fd_;
    fd_ = -1;
    // After a failed close the descriptor is gone all the same (EINTR included on Linux).
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

class PosixFileSystem final : public FileSystem {
 public:
  std::unique_ptr<WritableFile> createExclusive(
      const std::filesystem::path& path, const std::filesystem::path& permissionsOf) override {
    struct stat model {};
    const bool hasModel = !permissionsOf.empty() && ::stat(permissionsOf.c_str(), &model) == 0 &&
                          S_ISREG(model.st_mode);
    // Created readable by the owner only when it will replace a file, so that nobody can open
    // it under wider rights in the moment before it takes the old file's.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          hasModel ? 0600 : 0666);
    if (fd < 0) return nullptr;
    if (hasModel) {
      // Only the owner's group may be possible (or nothing, on file systems without owners);
      // the rights are taken even when the owner cannot be.
      if (::fchown(fd, model.st_uid, model.st_gid) != 0) (void)::fchown(fd, -1, model.st_gid);
      (void)::fchmod(fd, model.st_mode & 0777);
    }
    return std::make_unique<PosixFile>(fd);
  }

  bool replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return std::rename(from.c_str(), to.c_str()) == 0;
  }

  bool remove(const std::filesystem::path& path) override { return ::unlink(path.c_str()) == 0; }

  bool flushFolder(const std::filesystem::path& folder) override {
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.get() >= 0 && ::fsync(dir.get()) == 0;
  }

  std::optional<std::vector<std::uint8_t>> readNoFollow(const std::filesystem::path& path,
                                                        std::size_t limit) override {
    // Non-blocking so that a named pipe under the name cannot hold the open.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
      return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    while (bytes.size() < limit) {
      const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
      const ssize_t n = ::read(fd.get(), buffer, want);
      if (n < 0) {
        if (errno == EINTR) continue;
        return std::nullopt;
      }
      if (n == 0) break;
      bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
  }
};

}  // namespace

FileSystem& systemFileSystem() {
  static PosixFileSystem fs;
  return fs;
}

}  // namespace tallyfern::platform
