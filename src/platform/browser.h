// Opening a web address in the user's default browser.
#pragma once

#include <string_view>

namespace tallyfern::platform {

// Starts the browser on `address` without waiting for it; false when nothing could be started.
// The address is passed as one argument, never through a command interpreter.
bool openInBrowser(std::string_view address);

}  // namespace tallyfern::platform
