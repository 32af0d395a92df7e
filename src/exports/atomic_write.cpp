#include "exports/atomic_write.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

namespace tallyfern {

int FileSystem::createExclusive(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
}

bool FileSystem::writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
  return true;
}

bool FileSystem::flush(int fd) { return ::fsync(fd) == 0; }

bool FileSystem::close(int fd) { return ::close(fd) == 0; }

bool FileSystem::rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void FileSystem::remove(const std::string& path) { ::unlink(path.c_str()); }

bool FileSystem::randomBytes(std::span<std::uint8_t> out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::getrandom(out.data() + done, out.size() - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

FileSystem& systemFileSystem() {
  static FileSystem fs;
  return fs;
}

std::string temporaryName(std::span<const std::uint8_t, 16> random) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = ".carbon-export-";
  for (std::uint8_t b : random) {
    name += kHex[b >> 4];
    name += kHex[b & 0xF];
  }
  name += ".tmp";
  return name;
}

WriteOutcome writeAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                             FileSystem& fs) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 == path.size()) {
    return WriteOutcome::invalidDestination;
  }
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  std::array<std::uint8_t, 16> random{};
  if (!fs.randomBytes(random)) return WriteOutcome::cannotCreate;
  const std::string temporary = (folder == "/" ? folder : folder + "/") +
                                temporaryName(std::span<const std::uint8_t, 16>(random));

  const int fd = fs.createExclusive(temporary);
  if (fd < 0) return WriteOutcome::cannotCreate;

  const bool written = fs.writeAll(fd, bytes) && fs.flush(fd);
  // The descriptor is closed on every path; a failed close counts as a failed write.
  const bool closed = fs.close(fd);
  if (!written || !closed || !fs.rename(temporary, path)) {
    fs.remove(temporary);
    return WriteOutcome::cannotSave;
  }
  // Make the rename itself durable; the file is already in place, so a failure here is ignored.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return WriteOutcome::written;
}

}  // namespace tallyfern
