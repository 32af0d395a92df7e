// The Linux shell: GTK 3 window, WebKitGTK web view, the asset scheme, the script message
// transport and the GTK save dialog.
#include "shell/linux/gtk_shell.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "assets/embedded_document.h"
#include "exports/export_format.h"
#include "platform/browser.h"
#include "platform/user_folders.h"
#include "shell/linux/vanished_window_errors.h"
#include "shell/page_protocol.h"

namespace tallyfern {

namespace {

// kPost spells this name out again in its JavaScript. Change both together, or the page posts to a
// handler that create() never registered.
constexpr const char* kMessageHandler = "tallyfern";
constexpr std::string_view kPost =
    "((handler) => (message) => handler.postMessage(message))("
    "window.webkit.messageHandlers.tallyfern)";

// Drops one reference when the pointer goes, so a GObjectPtr must be given a reference of its own:
// a newly created object, or a borrowed one after g_object_ref.
template <typename T>
struct GObjectDeleter {
  void operator()(T* p) const { g_object_unref(p); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

struct GFreeDeleter {
  void operator()(void* p) const { g_free(p); }
};
using GString_ = std::unique_ptr<char, GFreeDeleter>;

// A JavaScriptCore value as the page protocol reads it.
class JscPageValue final : public PageValue {
 public:
  // Takes over the caller's reference. The message that onMessage receives is only borrowed, so it
  // is referenced there before being wrapped.
  explicit JscPageValue(JSCValue* value) : value_(value) {}

  Kind kind() const override {
    if (jsc_value_is_string(value_.get())) return Kind::string;
    if (jsc_value_is_boolean(value_.get())) return Kind::boolean;
    if (jsc_value_is_undefined(value_.get()) || jsc_value_is_null(value_.get())) {
      return Kind::nothing;
    }
    // JavaScriptCore counts arrays and functions as objects too, so they are ruled out here and
    // end up as Kind::other together with numbers: {} is an object, while [] and 3 are other.
    if (jsc_value_is_object(value_.get()) && !jsc_value_is_array(value_.get()) &&
        !jsc_value_is_function(value_.get())) {
      return Kind::object;
    }
    return Kind::other;
  }
  std::string text() const override {
    // Read as bytes with an explicit size, so that a NUL character inside the string does not cut
    // it short. Empty bytes can have a null data pointer, hence the fallback below.
    GBytes* bytes = jsc_value_to_string_as_bytes(value_.get());
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::string out(data ? data : "", size);
    g_bytes_unref(bytes);
    return out;
  }
  bool boolean() const override { return jsc_value_to_boolean(value_.get()); }
  std::vector<std::string> keys() const override {
    std::vector<std::string> out;
    gchar** keys = jsc_value_object_enumerate_properties(value_.get());
    // An object without enumerable properties gives a null list, which both this loop and
    // g_strfreev accept.
    for (gchar** key = keys; key && *key; ++key) out.emplace_back(*key);
    g_strfreev(keys);
    return out;
  }
  // An absent property comes back as undefined, so a missing member reads as Kind::nothing and the
  // returned pointer is not null.
  std::unique_ptr<PageValue> member(const std::string& key) const override {
    return std::make_unique<JscPageValue>(jsc_value_object_get_property(value_.get(), key.c_str()));
  }
  std::string json() const override {
    GString_ json(jsc_value_to_json(value_.get(), 0));
    return json ? std::string(json.get()) : std::string();
  }

 private:
  GObjectPtr<JSCValue> value_;
};

// Editing items of WebKit's context menu; in a field these are all that is offered. Reload,
// back, forward and the like would drop the open project.
constexpr std::array kEditingActions{
    WEBKIT_CONTEXT_MENU_ACTION_CUT,
    WEBKIT_CONTEXT_MENU_ACTION_COPY,
    WEBKIT_CONTEXT_MENU_ACTION_PASTE,
    WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
    WEBKIT_CONTEXT_MENU_ACTION_DELETE,
    WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
    WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS,
    WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND,
    WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING,
    WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING,
};

}  // namespace

// A command message waiting for its answer: the reply and the context its value lives in.
// Created, answered and released on the main thread only.
class PendingReply {
 public:
  // Takes references of its own, because the answer may come long after onMessage has returned and
  // its arguments are gone.
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~PendingReply() {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void send(const Answer& answer) {
    const std::string text = envelopeText(answer);
    // The envelope is handed over as one JavaScript string, not as an object. The value has to be
    // made in a context, which is why the context is kept alive along with the reply.
    GObjectPtr<JSCValue> value(jsc_value_new_string(context_, text.c_str()));
    webkit_script_message_reply_return_value(reply_, value.get());
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

// Both arguments are kept as references, not copied, so the record and the asset table must
// outlive the shell.
GtkShell::GtkShell(const config::WindowRecord& record, const AssetTable& assets)
    : record_(record), assets_(assets) {}

// Covers a shell destroyed without run() having ended normally. After run() this is a repeat that
// finds no waiting dialogs.
GtkShell::~GtkShell() { closeDialogs(); }

void GtkShell::onAssetRequest(WebKitURISchemeRequest* request, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // Only an address that isDocumentAddress accepts is looked up by its path. A null address, a
  // foreign one and an unknown path all end in the same not-found error.
  auto asset = uri && path && isDocumentAddress(uri) ? shell->assets_.serve(path) : std::nullopt;
  if (!asset) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  // The vector moves to the heap so that the GBytes can use its storage without a copy. The free
  // function deletes it once the last reference to the bytes is gone, which may be after this
  // function returns.
  auto* bytes = new std::vector<std::uint8_t>(std::move(asset->bytes));
  GBytes* body = g_bytes_new_with_free_func(
      bytes->data(), bytes->size(),
      [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, bytes);
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body));
  // The length is read before this function gives up its reference to the bytes; from then on the
  // stream keeps them alive.
  const auto length = static_cast<gint64>(g_bytes_get_size(body));
  g_bytes_unref(body);
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), length));
  const std::string contentType = std::string(asset->mimeType) + "; charset=utf-8";
  webkit_uri_scheme_response_set_content_type(response.get(), contentType.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

gboolean GtkShell::onMessage(WebKitUserContentManager*, JSCValue* message,
                             WebKitScriptMessageReply* reply, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  // The reply is stored before the message is checked, so that a refusal and a real answer take
  // the same path through answerPage.
  const std::uint64_t id =
      shell->replies_.add(std::make_unique<PendingReply>(reply, jsc_value_get_context(message)));
  const char* uri = webkit_web_view_get_uri(shell->view_);
  // Only the embedded document may send commands.
  auto command = uri && isDocumentAddress(uri) && shell->handler_
                     ? commandMessage(JscPageValue(JSC_VALUE(g_object_ref(message))))
                     : std::nullopt;
  // Empty for a page at another address, for a shell that has no command handler yet, and for a
  // message commandMessage does not accept. The page is still answered, otherwise its promise
  // would stay pending.
  if (!command) {
    shell->answerPage(id, Answer::error(std::string(kMessageRefused)));
    return TRUE;
  }
  // The reply carries only the request's id; the bridge calls it on the main thread.
  shell->handler_(command->name, std::move(command->arguments),
                  [shell, id](Answer answer) { shell->answerPage(id, answer); });
  // TRUE tells WebKit that the reply is taken care of, even though it may be sent later. The
  // stored PendingReply keeps it valid until then.
  return TRUE;
}

// An id with no stored reply is ignored. The reply is moved out of the table first and released
// when this returns.
void GtkShell::answerPage(std::uint64_t request, const Answer& answer) {
  if (auto reply = replies_.take(request)) (*reply)->send(answer);
}

gboolean GtkShell::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                  WebKitPolicyDecisionType type, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  // Requests for a new window, such as a link with a blank target, are dropped: the shell has just
  // one window.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string_view address = uri ? uri : "";
    // The window holds the embedded document only, loaded once: leaving it or loading it
    // again (a reload included) would drop the open project. Moving to a fragment of it keeps
    // the document.
    const bool first = !shell->documentRequested_ && address == config::kStartUri;
    // The length test tells a fragment from the bare start address. Once the document has been
    // requested, the start address itself is refused because it is no longer, while the same
    // address followed by "#x" passes unless the navigation is a reload.
    const bool fragment =
        shell->documentRequested_ && isDocumentAddress(address) &&
        address.size() > config::kStartUri.size() &&
        webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_RELOAD;
    if (!first && !fragment) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    // Set as soon as the first load is allowed, not when it finishes, so a second request for the
    // start address is refused even while the first is still loading.
    shell->documentRequested_ = true;
  }
  // Leaves the decision to WebKit's default handling. This covers the two allowed navigations and
  // also response decisions, which are not examined here.
  return FALSE;
}

gboolean GtkShell::onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                 WebKitHitTestResult* hit, gpointer) {
  // Returning TRUE from this signal keeps the menu from opening, so outside editable fields there
  // is none at all.
  if (!webkit_hit_test_result_context_is_editable(hit)) return TRUE;
  // Works on a shallow copy of the list, since webkit_context_menu_remove changes the menu's own
  // list and would break a walk over it.
  GList* items = g_list_copy(webkit_context_menu_get_items(menu));
  for (GList* node = items; node != nullptr; node = node->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(node->data);
    const auto action = webkit_context_menu_item_get_stock_action(item);
    const bool editing =
        !webkit_context_menu_item_is_separator(item) &&
        std::find(kEditingActions.begin(), kEditingActions.end(), action) != kEditingActions.end();
    if (!editing) webkit_context_menu_remove(menu, item);
  }
  g_list_free(items);
  // A menu left with nothing in it is suppressed instead of being shown empty.
  return webkit_context_menu_get_n_items(menu) == 0;
}

// Builds the context, the script channel, the view and then the window, without loading anything;
// run() does that. The callbacks get this object's address as their data, so the shell must stay
// where it is while they can fire. False means that the shell cannot be used.
bool GtkShell::create() {
  g_set_prgname(std::string(config::kApplicationId).c_str());
  g_set_application_name(std::string(config::kProductName).c_str());

  const auto data = localDataFolder();
  const auto cache = std::filesystem::path(g_get_user_cache_dir()) / config::kApplicationId;
  // Without a data folder the page's storage lasts as long as the window.
  WebKitWebsiteDataManager* storage =
      data ? webkit_website_data_manager_new("base-data-directory", (*data / "webkit").c_str(),
                                             "base-cache-directory", (cache / "webkit").c_str(),
                                             nullptr)
           : webkit_website_data_manager_new_ephemeral();
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(storage);
  // The context holds its own reference to the storage. The unrefs of the context and the content
  // manager further down work the same way, once the view has taken them over.
  g_object_unref(storage);
  const std::string scheme(config::kAssetScheme);
  // Registered before the view exists, so that the first load of the start address already finds
  // its handler.
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), onAssetRequest, this, nullptr);
  // A secure scheme gives the page a secure context, hence crypto.subtle.
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context), scheme.c_str());

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kMessageHandler,
                                                                         nullptr);
  // The part after the colons is the signal's detail and limits the callback to messages posted to
  // this one handler name.
  const std::string signal = std::string("script-message-with-reply-received::") + kMessageHandler;
  g_signal_connect(content, signal.c_str(), G_CALLBACK(onMessage), this);
  const std::string script = bridgeScript(kPost);
  // Injected at document start so that the bridge is in place before the page's own scripts run,
  // and only into the top frame, so embedded frames do not get it.
  WebKitUserScript* bridge =
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, bridge);
  webkit_user_script_unref(bridge);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                       "user-content-manager", content, nullptr));
  g_object_unref(context);
  g_object_unref(content);
  if (view_ == nullptr) return false;
  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  g_signal_connect(view_, "context-menu", G_CALLBACK(onContextMenu), this);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (window_ == nullptr) return false;
  const std::string title(record_.title);
  gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), record_.width, record_.height);
  GdkGeometry hints{};
  hints.min_width = record_.minWidth;
  hints.min_height = record_.minHeight;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  const auto icon = embeddedIconPng();
  GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
  // The icon is optional: if the image cannot be decoded, the window simply goes without it. The
  // pixbuf belongs to the loader, and the window takes its own reference.
  if (gdk_pixbuf_loader_write(loader.get(), icon.data(), icon.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader.get(), nullptr)) {
    gtk_window_set_icon(GTK_WINDOW(window_), gdk_pixbuf_loader_get_pixbuf(loader.get()));
  }
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  // Closing the window destroys the view inside it as well. Both pointers are cleared so that a
  // dialog job still queued sees in openDialog that there is no window, and quitting the main loop
  // lets run() go on to closeDialogs.
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* shell = static_cast<GtkShell*>(self);
                     shell->window_ = nullptr;
                     shell->view_ = nullptr;
                     gtk_main_quit();
                   }),
                   this);
  if (record_.maximized) gtk_window_maximize(GTK_WINDOW(window_));
  vanishedWindowErrors_ = std::make_unique<VanishedWindowErrors>(window_);

  return true;
}

// Can be called from any thread, since adding an idle source to the main context is thread safe.
// The task runs once, later, on the thread that runs the main loop.
void GtkShell::postToMain(std::function<void()> task) {
  auto* heap = new std::function<void()>(std::move(task));
  // Default priority puts the task level with ordinary events instead of behind them, as the usual
  // idle priority would. The last argument frees the task when the source is removed.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        (*static_cast<std::function<void()>*>(p))();
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

// Blocks the calling thread until the user answers or the window closes. It must not be called on
// the main thread: the dialog opens from the main loop, which would be stuck in future.get(). The
// answer comes back through openDialog, the response callbacks and finishDialog.
SaveDialogResult GtkShell::showSaveDialog(const SaveDialogRequest& request) {
  auto wait = std::make_shared<DialogWait>();
  auto future = wait->promise.get_future();
  {
    // Checking closed_ and adding the wait happen under one lock. Either closeDialogs finds this
    // wait and answers it, or this call sees closed_ and returns; with two separate locks a wait
    // could slip in between and block forever.
    std::lock_guard lock(dialogsMutex_);
    if (closed_) return {SaveDialogResult::Kind::windowUnavailable, {}};
    dialogs_.insert(wait);
  }
  // std::function needs a copyable callable, so the job travels to the main loop shared.
  auto job = std::make_shared<DialogJob>(DialogJob{this, request, wait, request.proposedName, {}});
  postToMain([this, job] { openDialog(std::make_unique<DialogJob>(std::move(*job))); });
  return future.get();
}

// Gives the wait its answer and takes it off the waiting set. The caller's job still shares
// ownership of the wait, so erasing it here does not destroy it while it is in use.
void GtkShell::finishDialog(DialogWait& wait, SaveDialogResult result) {
  std::lock_guard lock(dialogsMutex_);
  // closeDialogs may have answered first. A second set_value on the same promise would throw, so a
  // late response from the dialog is dropped.
  if (wait.answered) return;
  wait.answered = true;
  wait.promise.set_value(std::move(result));
  for (auto it = dialogs_.begin(); it != dialogs_.end(); ++it) {
    if (it->get() == &wait) {
      dialogs_.erase(it);
      break;
    }
  }
}

// The window has closed: a save waiting for its dialog is answered as cancelled, so that its
// job ends and writes nothing, and no later dialog is shown.
void GtkShell::closeDialogs() {
  std::lock_guard lock(dialogsMutex_);
  closed_ = true;
  // Answers the promises directly instead of calling finishDialog, which would lock the same
  // non-recursive mutex again and erase from the set during this loop.
  for (const auto& wait : dialogs_) {
    if (!wait->answered) {
      wait->answered = true;
      wait->promise.set_value({SaveDialogResult::Kind::cancelled, {}});
    }
  }
  dialogs_.clear();
}

// Runs on the main thread, for the first showing and again when the user declines to overwrite a
// file. The job passes from one callback to the next, and each path ends either in finishDialog or
// in another dialog that owns the job.
void GtkShell::openDialog(std::unique_ptr<DialogJob> job) {
  if (window_ == nullptr || !gtk_widget_get_realized(window_)) {
    finishDialog(*job->wait, {SaveDialogResult::Kind::windowUnavailable, {}});
    return;
  }
  // A native chooser is not a widget and no container owns it. The reference created here is
  // released in onDialogResponse.
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new(job->request.title.c_str(), GTK_WINDOW(window_),
                                  GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  gtk_file_chooser_set_local_only(chooser, TRUE);
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, job->request.filterLabel.c_str());
  gtk_file_filter_add_pattern(filter, job->request.filterPattern.c_str());
  gtk_file_chooser_add_filter(chooser, filter);
  gtk_file_chooser_set_filter(chooser, filter);
  // Empty on the first showing, which leaves the starting folder to GTK. After a declined
  // overwrite it holds the folder the user had picked.
  if (!job->currentFolder.empty()) {
    gtk_file_chooser_set_current_folder(chooser, job->currentFolder.c_str());
  }
  gtk_file_chooser_set_current_name(chooser, job->currentName.c_str());
  // Ownership of the job moves to the signal's data, and onDialogResponse wraps it in a unique_ptr
  // again. The job must not be used here after this line.
  g_signal_connect(dialog, "response", G_CALLBACK(onDialogResponse), job.release());
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void GtkShell::onDialogResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<DialogJob> job(static_cast<DialogJob*>(data));
  GtkShell* shell = job->shell;
  // Anything but accept counts as a cancel, including closing the dialog by other means.
  if (response != GTK_RESPONSE_ACCEPT) {
    g_object_unref(dialog);
    shell->finishDialog(*job->wait, {SaveDialogResult::Kind::cancelled, {}});
    return;
  }
  // The name is read before the dialog is released, as the chooser is gone after that.
  GString_ chosen(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
  g_object_unref(dialog);
  if (!chosen) {
    shell->finishDialog(*job->wait, {SaveDialogResult::Kind::failed, {}});
    return;
  }
  std::string path(chosen.get());
  const std::filesystem::path asPath(path);
  if (splitName(asPath.filename().string())) {
    shell->finishDialog(*job->wait, {SaveDialogResult::Kind::chosen, std::move(path)});
    return;
  }
  // A typed name without an extension gets the request's one; the dialog confirmed only the
  // name as typed, so an existing file under the completed name is confirmed here. Nothing
  // here may throw inside the main loop: a name whose state cannot be read (too long, a folder
  // that cannot be searched) goes on to the write, which fails with its own plain error.
  path += "." + job->request.extension;
  // With an error code exists() returns false instead of throwing when the state cannot be read,
  // so such a path is passed on as chosen. For example, "plan" with the extension "pdf" becomes
  // "plan.pdf" and leads to a question only if that file is found.
  std::error_code unreadable;
  if (!std::filesystem::exists(std::filesystem::path(path), unreadable)) {
    shell->finishDialog(*job->wait, {SaveDialogResult::Kind::chosen, std::move(path)});
    return;
  }
  // Kept for the case that the user says no: openDialog then starts in the same folder with the
  // completed name, so "/tmp/plan.pdf" is split into "/tmp" and "plan.pdf".
  job->currentFolder = std::filesystem::path(path).parent_path().string();
  job->currentName = std::filesystem::path(path).filename().string();
  const bool greek = job->request.greek;
  // The file name is passed as an argument and not built into the format, so a percent sign in it
  // is shown as it is.
  GtkWidget* confirm = gtk_message_dialog_new(
      GTK_WINDOW(shell->window_), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO,
      greek ? "Το αρχείο «%s» υπάρχει ήδη. Να αντικατασταθεί;"
            : "A file named “%s” already exists. Do you want to replace it?",
      job->currentName.c_str());
  // The full path travels with the message dialog, as the job stores it only in two parts. The
  // dialog owns this copy and frees it when it is destroyed.
  g_object_set_data_full(G_OBJECT(confirm), "path", g_strdup(path.c_str()), g_free);
  g_signal_connect(confirm, "response", G_CALLBACK(onOverwriteResponse), job.release());
  gtk_widget_show(confirm);
}

void GtkShell::onOverwriteResponse(GtkDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<DialogJob> job(static_cast<DialogJob*>(data));
  // Copied before the dialog is destroyed, because that frees the stored string.
  std::string path(static_cast<const char*>(g_object_get_data(G_OBJECT(dialog), "path")));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  GtkShell* shell = job->shell;
  if (response == GTK_RESPONSE_YES) {
    shell->finishDialog(*job->wait, {SaveDialogResult::Kind::chosen, std::move(path)});
  } else {
    shell->openDialog(std::move(job));  // back to the save dialog, as declining there would
  }
}

bool GtkShell::openAddress(std::string_view address) { return platform::openInBrowser(address); }

std::optional<std::filesystem::path> GtkShell::localDataFolder() const {
  return platform::localDataFolder(config::kApplicationId);
}

int GtkShell::run() {
  // Showing the window also realizes it, which openDialog requires before it will show a dialog.
  gtk_widget_show_all(window_);
  webkit_web_view_load_uri(view_, std::string(config::kStartUri).c_str());
  gtk_main();
  // gtk_main returns once the window is destroyed. Threads still blocked in showSaveDialog are
  // released here, and later calls return at once.
  closeDialogs();
  return 0;
}

std::unique_ptr<Shell> createShell(const config::WindowRecord& window, const AssetTable& assets) {
  // Unlike gtk_init, this reports a missing display instead of ending the process, so the caller
  // gets a null shell. A failed create() gives null as well.
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  auto shell = std::make_unique<GtkShell>(window, assets);
  if (!shell->create()) return nullptr;
  return shell;
}

}  // namespace tallyfern
