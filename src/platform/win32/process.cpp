#include "platform/process.h"

#include <windows.h>

#include <cstdio>

namespace tallyfern::platform {

// TerminateProcess rather than ExitProcess: no DLL is told to detach while worker threads may
// still hold the loader or a library lock.
void exitProcess(int status) {
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  ExitProcess(static_cast<UINT>(status));  // not reached
}

}  // namespace tallyfern::platform
