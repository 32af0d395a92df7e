#include "application.h"

#include <cstdio>

#include "assets/asset_table.h"
#include "bridge/command_bridge.h"
#include "bridge/commands.h"
#include "config.h"
#include "updates/https_client.h"

namespace tallyfern {

int runApplication(const ShellAttachment& attach) {
  // Before any thread exists: the HTTPS library's global set-up is not thread-safe.
  const HttpsLibrary https;
  const AssetTable assets = embeddedAssets();
  auto shell = createShell(config::kMainWindow, assets);
  if (!shell) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(config::kStartFailure.size()),
                 config::kStartFailure.data());
    return 1;
  }
  Shell& ui = *shell;
  int status = 0;
  {
    // Saves have a lane of their own: one may wait in its dialog while a second is refused at
    // once, and network requests never delay either.
    WorkerPool files(2);
    WorkerPool network(8);
    const CommandBridge bridge(
        programCommands(ui, network.stopToken()), {files, network},
        [&ui](std::function<void()> task) { ui.postToMain(std::move(task)); });
    ui.setCommandHandler([&bridge](std::string_view name, nlohmann::json args, Shell::Reply reply) {
      bridge.dispatch(name, std::move(args), std::move(reply));
    });
    const auto attached = attach ? attach(ui) : nullptr;
    status = ui.run();
    // The loop has ended and every open dialog has been answered: the pools drop their queued
    // jobs, stop the network requests and join the jobs still running (a save finishing its
    // write). Nothing is written on exit.
    ui.setCommandHandler({});
  }
  return status;
}

}  // namespace tallyfern
