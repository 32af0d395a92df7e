// The program's command table, wired to the shell that owns the window and the dialogs.
#pragma once

#include <stop_token>
#include <vector>

#include "bridge/command_bridge.h"
#include "shell/shell.h"

namespace tallyfern {

// `shutdown` is stopped when the host shuts down: network requests then give up at once.
std::vector<Command> programCommands(Shell& shell, std::stop_token shutdown = {});

}  // namespace tallyfern
