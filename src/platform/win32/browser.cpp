#include "platform/browser.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/win32/wide_text.h"

namespace tallyfern::platform {

// The file explorer receives the address as its only argument and hands it to the user's
// default browser.
bool openInBrowser(std::string_view address) {
  const auto wide = wideText(address);
  if (!wide) return false;
  const HINSTANCE started =
      ShellExecuteW(nullptr, L"open", L"explorer.exe", wide->c_str(), nullptr, SW_SHOWNORMAL);
  // Values above 32 mean the program was started.
  return reinterpret_cast<INT_PTR>(started) > 32;
}

}  // namespace tallyfern::platform
