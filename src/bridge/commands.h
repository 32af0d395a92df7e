// The program's command table, wired to the shell that owns the window and the dialogs.
#pragma once

#include <vector>

#include "bridge/command_bridge.h"
#include "shell/shell.h"

namespace tallyfern {

std::vector<Command> programCommands(Shell& shell);

}  // namespace tallyfern
