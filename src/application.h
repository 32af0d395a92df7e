// The host's start-up, shared by the release executable and the test host: the shell, the
// worker pools, the command table, the event loop and an orderly shut-down.
#pragma once

#include <functional>
#include <memory>

#include "shell/shell.h"

namespace tallyfern {

// Called once the shell exists and before its event loop starts; whatever it returns lives
// until the loop has ended. The release executable attaches nothing.
using ShellAttachment = std::function<std::shared_ptr<void>(Shell& shell)>;

int runApplication(const ShellAttachment& attach = {});

}  // namespace tallyfern
