// Ending the process.
#pragma once

namespace tallyfern::platform {

// Flushes the standard streams and ends the process at once with `status`: no destructors, no
// exit handlers, and threads still working are abandoned rather than joined.
[[noreturn]] void exitProcess(int status);

}  // namespace tallyfern::platform
