#include "platform/folder_lock.h"

#include <windows.h>

namespace tallyfern::platform {
namespace {

// A folder handle cannot carry a byte-range lock, so the lock is a file in the folder opened
// with no sharing; its name is not a cache file's name, which keeps it out of every load.
class Win32FolderLock final : public FolderLock {
 public:
  explicit Win32FolderLock(HANDLE handle) : handle_(handle) {}
  ~Win32FolderLock() override { CloseHandle(handle_); }
  Win32FolderLock(const Win32FolderLock&) = delete;
  Win32FolderLock& operator=(const Win32FolderLock&) = delete;

 private:
  HANDLE handle_;
};

}  // namespace

std::unique_ptr<FolderLock> lockFolder(const std::filesystem::path& folder) {
  const std::wstring name = (folder / L".lock").wstring();
  // Another process holding it answers a sharing violation: wait for it, as flock would.
  for (int attempt = 0; attempt < 600; ++attempt) {
    HANDLE handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return std::make_unique<Win32FolderLock>(handle);
    if (GetLastError() != ERROR_SHARING_VIOLATION) return nullptr;
    Sleep(50);
  }
  return nullptr;
}

unsigned long currentProcessId() { return GetCurrentProcessId(); }

}  // namespace tallyfern::platform
