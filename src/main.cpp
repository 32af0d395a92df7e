// Tallyfern's desktop host: one window with the system web view showing the embedded document,
// and the fixed set of commands the document may call.
#include <cstdio>

#include "assets/asset_table.h"
#include "bridge/command_bridge.h"
#include "bridge/commands.h"
#include "config.h"
#include "platform/process.h"
#include "shell/shell.h"

int main() {
  using namespace tallyfern;
  const AssetTable assets = embeddedAssets();
  auto shell = createShell(config::kMainWindow, assets);
  if (!shell) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(config::kStartFailure.size()),
                 config::kStartFailure.data());
    return 1;
  }
  WorkerPool pool(8);
  Shell& ui = *shell;
  const CommandBridge bridge(programCommands(ui), pool,
                             [&ui](std::function<void()> task) { ui.postToMain(std::move(task)); });
  ui.setCommandHandler([&bridge](std::string_view name, nlohmann::json args, Shell::Reply reply) {
    bridge.dispatch(name, std::move(args), std::move(reply));
  });
  const int status = ui.run();
  // Closing the window ends the process at once: jobs still running (a save dialog's worker, a
  // release check) are abandoned rather than waited for, and nothing is written on exit.
  platform::exitProcess(status);
}
