/*
 * Flushes through stdio first, because _exit discards whatever is still buffered.
 */
#include "platform/process.h"

#include <unistd.h>

#include <cstdio>

namespace tallyfern::platform {

void exitProcess(int status) {
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace tallyfern::platform
