#include "platform/file_system.h"

#include <windows.h>

#include <algorithm>

namespace tallyfern::platform {
namespace {

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (valid()) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

class Win32File final : public WritableFile {
 public:
  explicit Win32File(HANDLE h) : h_(h) {}
  ~Win32File() override {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Win32File(const Win32File&) = delete;
  Win32File& operator=(const Win32File&) = delete;

  bool write(std::span<const std::uint8_t> bytes) override {
    while (!bytes.empty()) {
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!WriteFile(h_, bytes.data(), want, &written, nullptr) || written == 0) return false;
      bytes = bytes.subspan(written);
    }
    return true;
  }

  bool flush() override { return FlushFileBuffers(h_) != 0; }

  bool close() override {
    const HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

class Win32FileSystem final : public FileSystem {
 public:
  // A new file takes the inheritable access rights of its folder, as the old file did unless
  // someone gave it rights of its own by hand; those are not carried over.
  std::unique_ptr<WritableFile> createExclusive(const std::filesystem::path& path,
                                                const std::filesystem::path&) override {
    // CREATE_NEW fails on any existing name, a symbolic link or junction included, and a link
    // is never followed. No sharing: nobody else opens the file while it is being written.
    const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::make_unique<Win32File>(h);
  }

  bool replace(const std::filesystem::path& from, const std::filesystem::path& to) override {
    // Write-through: the call returns only once the rename is on the disk.
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  }

  bool remove(const std::filesystem::path& path) override { return DeleteFileW(path.c_str()) != 0; }

  // The write-through rename above is already durable; there is nothing further to flush.
  bool flushFolder(const std::filesystem::path&) override { return true; }

  std::optional<std::vector<std::uint8_t>> readNoFollow(const std::filesystem::path& path,
                                                        std::size_t limit) override {
    // Opening the reparse point itself shows whether the name is a link or junction.
    Handle h(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!h.valid()) return std::nullopt;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!GetFileInformationByHandleEx(h.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
        (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
         IsReparseTagNameSurrogate(tag.ReparseTag))) {
      return std::nullopt;
    }
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
      // Any other reparse point (a cloud or deduplicated file) is read through its owner.
      return readOpened(Handle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
                        limit);
    }
    return readOpened(h, limit);
  }

 private:
  static std::optional<std::vector<std::uint8_t>> readOpened(const Handle& h, std::size_t limit) {
    if (!h.valid()) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    while (bytes.size() < limit) {
      const DWORD want = static_cast<DWORD>(std::min(sizeof buffer, limit - bytes.size()));
      DWORD got = 0;
      if (!ReadFile(h.get(), buffer, want, &got, nullptr)) return std::nullopt;
      if (got == 0) break;
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
  }
  static std::optional<std::vector<std::uint8_t>> readOpened(Handle&& h, std::size_t limit) {
    return readOpened(static_cast<const Handle&>(h), limit);
  }
};

}  // namespace

FileSystem& systemFileSystem() {
  static Win32FileSystem fs;
  return fs;
}

}  // namespace tallyfern::platform
