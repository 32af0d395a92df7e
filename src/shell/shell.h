// The desktop web-view shell: the window with its web view, the asset scheme that serves the
// embedded document, the command transport, the native save dialog, opening an address in the
// user's browser, and the per-user data folder. One implementation per platform sits behind it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "assets/asset_table.h"
#include "bridge/answer.h"
#include "config.h"
#include "shell/save_dialog.h"

namespace tallyfern {

class Shell {
 public:
  using Reply = std::function<void(Answer)>;
  // Receives each command message from the page on the main thread.
  using CommandHandler =
      std::function<void(std::string_view name, nlohmann::json arguments, Reply reply)>;

  virtual ~Shell() = default;

  virtual void setCommandHandler(CommandHandler handler) = 0;
  // Runs `task` on the main thread; callable from any thread.
  virtual void postToMain(std::function<void()> task) = 0;
  // Called from a worker thread: shows the dialog on the main thread and waits for it. Once the
  // window has closed it answers at once (cancelled, or window unavailable), so that a waiting
  // save job always ends.
  virtual SaveDialogResult showSaveDialog(const SaveDialogRequest& request) = 0;
  // Starts the user's default browser on the address without waiting for it.
  virtual bool openAddress(std::string_view address) = 0;
  // The application's per-user local data folder; nothing when the system cannot name one.
  virtual std::optional<std::filesystem::path> localDataFolder() const = 0;
  // Opens the main window on the start page and runs the event loop until it is closed.
  // Replies still open then are dropped with the shell, on the main thread.
  virtual int run() = 0;
};

// Null when the platform cannot start (no display, no web view).
std::unique_ptr<Shell> createShell(const config::WindowRecord& window, const AssetTable& assets);

}  // namespace tallyfern
