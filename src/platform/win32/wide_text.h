// UTF-8 text to the UTF-16 the Windows API takes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallyfern::platform {

// Nothing for text that is not valid UTF-8.
std::optional<std::wstring> wideText(std::string_view utf8);

}  // namespace tallyfern::platform
