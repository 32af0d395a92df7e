// The Linux shell: GTK 3 window, WebKitGTK web view, the asset scheme, the script message
// transport and the GTK save dialog. Declared here so that the test host can attach its driver
// to the window and the view.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <future>
#include <memory>
#include <mutex>
#include <set>

#include "shell/pending_replies.h"
#include "shell/shell.h"

namespace tallyfern {

class PendingReply;
class VanishedWindowErrors;

class GtkShell final : public Shell {
 public:
  GtkShell(const config::WindowRecord& record, const AssetTable& assets);
  ~GtkShell() override;

  bool create();

  void setCommandHandler(CommandHandler handler) override { handler_ = std::move(handler); }
  void postToMain(std::function<void()> task) override;
  SaveDialogResult showSaveDialog(const SaveDialogRequest& request) override;
  bool openAddress(std::string_view address) override;
  std::optional<std::filesystem::path> localDataFolder() const override;
  int run() override;

  GtkWindow* window() const { return GTK_WINDOW(window_); }
  WebKitWebView* view() const { return view_; }

 private:
  // The answer a save job waits for; given once, by the dialog or by the window closing.
  struct DialogWait {
    std::promise<SaveDialogResult> promise;
    bool answered = false;
  };
  struct DialogJob {
    GtkShell* shell;
    SaveDialogRequest request;
    std::shared_ptr<DialogWait> wait;
    std::string currentName;
    std::string currentFolder;
  };

  static void onAssetRequest(WebKitURISchemeRequest* request, gpointer self);
  static gboolean onMessage(WebKitUserContentManager*, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self);
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                WebKitHitTestResult* hit, gpointer);
  static void onDialogResponse(GtkNativeDialog* dialog, gint response, gpointer job);
  static void onOverwriteResponse(GtkDialog* dialog, gint response, gpointer job);

  void answerPage(std::uint64_t request, const Answer& answer);
  void openDialog(std::unique_ptr<DialogJob> job);
  void finishDialog(DialogWait& wait, SaveDialogResult result);
  void closeDialogs();

  const config::WindowRecord& record_;
  const AssetTable& assets_;
  CommandHandler handler_;
  GtkWidget* window_ = nullptr;
  std::unique_ptr<VanishedWindowErrors> vanishedWindowErrors_;
  WebKitWebView* view_ = nullptr;
  bool documentRequested_ = false;
  PendingReplies<std::unique_ptr<PendingReply>> replies_;

  std::mutex dialogsMutex_;
  bool closed_ = false;  // the event loop has ended: no dialog can be shown any more
  std::set<std::shared_ptr<DialogWait>> dialogs_;
};

}  // namespace tallyfern
