/*
 * Converts UTF-8 to UTF-16 in two passes over the same input, the first to measure and the second
 * to write.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace tallyfern::platform {

std::optional<std::wstring> wideText(std::string_view utf8) {
  // MultiByteToWideChar fails on a size of zero, which would make empty text look invalid.
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int length =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
  return wide;
}

}  // namespace tallyfern::platform
