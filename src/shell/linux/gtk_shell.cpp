// The Linux shell: GTK 3 window, WebKitGTK web view, the asset scheme, the script message
// transport, the GTK save dialog and the default browser through xdg-open.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <future>
#include <memory>

#include "assets/embedded_document.h"
#include "exports/export_format.h"
#include "shell/linux/test_driver.h"
#include "shell/shell.h"

namespace tallyfern {
namespace {

constexpr const char* kMessageHandler = "tallyfern";

// The page global, defined before any script of the document runs. The message handler and
// the parser are captured here so that later page code cannot redirect calls or answers.
constexpr const char* kBridgeScript = R"JS((() => {
  const handler = window.webkit.messageHandlers.tallyfern;
  const parse = JSON.parse.bind(JSON);
  const invoke = (name, args) =>
    new Promise((resolve) => {
      resolve(handler.postMessage({ name: String(name), args: args ?? {} }));
    }).then((text) => {
      const answer = parse(text);
      if (answer.ok) return answer.value;
      throw answer.error;
    });
  Object.defineProperty(window, "__TALLYFERN__", {
    value: Object.freeze({ platform: "linux", core: Object.freeze({ invoke }) }),
  });
})();)JS";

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

// A command message waiting for its answer; holds the reply and the context its value lives in.
class PendingReply {
 public:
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
    nlohmann::json envelope = answer.ok()
                                  ? nlohmann::json{{"ok", true}, {"value", answer.json()}}
                                  : nlohmann::json{{"ok", false}, {"error", answer.errorText()}};
    const std::string text =
        envelope.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    GObjectPtr<JSCValue> value(jsc_value_new_string(context_, text.c_str()));
    webkit_script_message_reply_return_value(reply_, value.get());
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

class GtkShell final : public Shell {
 public:
  GtkShell(const config::WindowRecord& record, const AssetTable& assets)
      : record_(record), assets_(assets) {}

  bool create();

  void setCommandHandler(CommandHandler handler) override { handler_ = std::move(handler); }
  void postToMain(std::function<void()> task) override;
  SaveDialogResult showSaveDialog(const SaveDialogRequest& request) override;
  bool openAddress(std::string_view address) override;
  std::filesystem::path localDataFolder() const override;
  int run() override;

 private:
  struct DialogJob {
    GtkShell* shell;
    SaveDialogRequest request;
    std::promise<SaveDialogResult> result;
    std::string currentName;
    std::string currentFolder;
  };

  static void onAssetRequest(WebKitURISchemeRequest* request, gpointer self);
  static gboolean onMessage(WebKitUserContentManager*, JSCValue* message,
                            WebKitScriptMessageReply* reply, gpointer self);
  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer);
  static void onDialogResponse(GtkNativeDialog* dialog, gint response, gpointer job);
  static void onOverwriteResponse(GtkDialog* dialog, gint response, gpointer job);

  void openDialog(std::unique_ptr<DialogJob> job);
  void finishDialog(std::unique_ptr<DialogJob> job, SaveDialogResult result);
  bool isAppUri(const char* uri) const;

  const config::WindowRecord& record_;
  const AssetTable& assets_;
  CommandHandler handler_;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::unique_ptr<TestDriver> driver_;
};

bool GtkShell::isAppUri(const char* uri) const {
  const std::string prefix = std::string(config::kAssetScheme) + "://app/";
  return uri != nullptr && std::string_view(uri).starts_with(prefix);
}

void GtkShell::onAssetRequest(WebKitURISchemeRequest* request, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto asset = shell->isAppUri(uri) && path ? shell->assets_.serve(path) : std::nullopt;
  if (!asset) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto* bytes = new std::vector<std::uint8_t>(std::move(asset->bytes));
  GBytes* body = g_bytes_new_with_free_func(
      bytes->data(), bytes->size(),
      [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, bytes);
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body));
  const auto length = static_cast<gint64>(g_bytes_get_size(body));
  g_bytes_unref(body);
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), length));
  const std::string contentType = std::string(asset->mimeType) + "; charset=utf-8";
  webkit_uri_scheme_response_set_content_type(response.get(), contentType.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Converts a value from the page. Strings are taken with their length (an embedded NUL must
// not shorten an export's text) and without a JSON round trip, which would copy them twice.
nlohmann::json fromPage(JSCValue* value) {
  if (jsc_value_is_string(value)) {
    GBytes* bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    nlohmann::json text = std::string(data ? data : "", size);
    g_bytes_unref(bytes);
    return text;
  }
  if (jsc_value_is_boolean(value)) return static_cast<bool>(jsc_value_to_boolean(value));
  if (jsc_value_is_undefined(value) || jsc_value_is_null(value)) return nullptr;
  GString_ json(jsc_value_to_json(value, 0));
  return json ? nlohmann::json::parse(json.get(), nullptr, false) : nlohmann::json();
}

// The page sends {name, args}; only the top level of args is taken apart here, the rest is
// plain JSON.
nlohmann::json argumentsFromPage(JSCValue* args) {
  if (!jsc_value_is_object(args) || jsc_value_is_array(args) || jsc_value_is_function(args)) {
    return fromPage(args);
  }
  nlohmann::json out = nlohmann::json::object();
  gchar** keys = jsc_value_object_enumerate_properties(args);
  for (gchar** key = keys; key && *key; ++key) {
    GObjectPtr<JSCValue> member(jsc_value_object_get_property(args, *key));
    out[*key] = fromPage(member.get());
  }
  g_strfreev(keys);
  return out;
}

gboolean GtkShell::onMessage(WebKitUserContentManager*, JSCValue* message,
                             WebKitScriptMessageReply* reply, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
  // Only the embedded document may send commands.
  if (!shell->isAppUri(webkit_web_view_get_uri(shell->view_)) || !jsc_value_is_object(message) ||
      !shell->handler_) {
    pending->send(Answer::error("command message refused"));
    return TRUE;
  }
  GObjectPtr<JSCValue> name(jsc_value_object_get_property(message, "name"));
  GObjectPtr<JSCValue> args(jsc_value_object_get_property(message, "args"));
  if (!jsc_value_is_string(name.get())) {
    pending->send(Answer::error("command message refused"));
    return TRUE;
  }
  // Taken with its length, like every string from the page: a name cut short at an embedded
  // NUL would match a command it is not.
  const std::string nameText = fromPage(name.get()).get<std::string>();
  shell->handler_(nameText, argumentsFromPage(args.get()),
                  [pending](Answer answer) { pending->send(answer); });
  return TRUE;
}

gboolean GtkShell::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                  WebKitPolicyDecisionType type, gpointer self) {
  auto* shell = static_cast<GtkShell*>(self);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // The window holds the embedded document only; leaving it would drop the open project.
    if (!shell->isAppUri(uri) && g_strcmp0(uri, "about:blank") != 0) {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  return FALSE;
}

bool GtkShell::create() {
  g_set_prgname(std::string(config::kApplicationId).c_str());
  g_set_application_name(std::string(config::kProductName).c_str());

  const auto data = localDataFolder();
  const auto cache = std::filesystem::path(g_get_user_cache_dir()) / config::kApplicationId;
  WebKitWebsiteDataManager* storage =
      webkit_website_data_manager_new("base-data-directory", (data / "webkit").c_str(),
                                      "base-cache-directory", (cache / "webkit").c_str(), nullptr);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(storage);
  g_object_unref(storage);
  const std::string scheme(config::kAssetScheme);
  webkit_web_context_register_uri_scheme(context, scheme.c_str(), onAssetRequest, this, nullptr);
  // A secure scheme gives the page a secure context, hence crypto.subtle.
  webkit_security_manager_register_uri_scheme_as_secure(
      webkit_web_context_get_security_manager(context), scheme.c_str());

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(content, kMessageHandler,
                                                                         nullptr);
  const std::string signal = std::string("script-message-with-reply-received::") + kMessageHandler;
  g_signal_connect(content, signal.c_str(), G_CALLBACK(onMessage), this);
  WebKitUserScript* bridge =
      webkit_user_script_new(kBridgeScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, bridge);
  webkit_user_script_unref(bridge);

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                       "user-content-manager", content, nullptr));
  g_object_unref(context);
  g_object_unref(content);
  if (view_ == nullptr) return false;
  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);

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
  if (gdk_pixbuf_loader_write(loader.get(), icon.data(), icon.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader.get(), nullptr)) {
    gtk_window_set_icon(GTK_WINDOW(window_), gdk_pixbuf_loader_get_pixbuf(loader.get()));
  }
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  if (record_.maximized) gtk_window_maximize(GTK_WINDOW(window_));

  if (const char* mode = std::getenv("TALLYFERN_TEST_DRIVER");
      mode && std::string_view(mode) == "stdio") {
    driver_ = std::make_unique<TestDriver>(GTK_WINDOW(window_), view_);
  }
  return true;
}

void GtkShell::postToMain(std::function<void()> task) {
  auto* heap = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer p) -> gboolean {
        (*static_cast<std::function<void()>*>(p))();
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
}

SaveDialogResult GtkShell::showSaveDialog(const SaveDialogRequest& request) {
  // std::function needs a copyable callable, so the job travels to the main loop shared.
  auto job = std::make_shared<DialogJob>();
  job->shell = this;
  job->request = request;
  job->currentName = request.proposedName;
  auto future = job->result.get_future();
  postToMain([this, job] { openDialog(std::make_unique<DialogJob>(std::move(*job))); });
  return future.get();
}

void GtkShell::openDialog(std::unique_ptr<DialogJob> job) {
  if (window_ == nullptr || !gtk_widget_get_realized(window_)) {
    finishDialog(std::move(job), {SaveDialogResult::Kind::windowUnavailable, {}});
    return;
  }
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
  if (!job->currentFolder.empty()) {
    gtk_file_chooser_set_current_folder(chooser, job->currentFolder.c_str());
  }
  gtk_file_chooser_set_current_name(chooser, job->currentName.c_str());
  g_signal_connect(dialog, "response", G_CALLBACK(onDialogResponse), job.release());
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

void GtkShell::onDialogResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<DialogJob> job(static_cast<DialogJob*>(data));
  GtkShell* shell = job->shell;
  if (response != GTK_RESPONSE_ACCEPT) {
    g_object_unref(dialog);
    shell->finishDialog(std::move(job), {SaveDialogResult::Kind::cancelled, {}});
    return;
  }
  GString_ chosen(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
  g_object_unref(dialog);
  if (!chosen) {
    shell->finishDialog(std::move(job), {SaveDialogResult::Kind::failed, {}});
    return;
  }
  std::string path(chosen.get());
  const std::filesystem::path asPath(path);
  if (splitName(asPath.filename().string())) {
    shell->finishDialog(std::move(job), {SaveDialogResult::Kind::chosen, std::move(path)});
    return;
  }
  // A typed name without an extension gets the request's one; the dialog confirmed only the
  // name as typed, so an existing file under the completed name is confirmed here.
  path += "." + job->request.extension;
  if (!std::filesystem::exists(path)) {
    shell->finishDialog(std::move(job), {SaveDialogResult::Kind::chosen, std::move(path)});
    return;
  }
  job->currentFolder = std::filesystem::path(path).parent_path().string();
  job->currentName = std::filesystem::path(path).filename().string();
  const bool greek = job->request.greek;
  GtkWidget* confirm = gtk_message_dialog_new(
      GTK_WINDOW(shell->window_), GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO,
      greek ? "Το αρχείο «%s» υπάρχει ήδη. Να αντικατασταθεί;"
            : "A file named “%s” already exists. Do you want to replace it?",
      job->currentName.c_str());
  g_object_set_data_full(G_OBJECT(confirm), "path", g_strdup(path.c_str()), g_free);
  g_signal_connect(confirm, "response", G_CALLBACK(onOverwriteResponse), job.release());
  gtk_widget_show(confirm);
}

void GtkShell::onOverwriteResponse(GtkDialog* dialog, gint response, gpointer data) {
  std::unique_ptr<DialogJob> job(static_cast<DialogJob*>(data));
  std::string path(static_cast<const char*>(g_object_get_data(G_OBJECT(dialog), "path")));
  gtk_widget_destroy(GTK_WIDGET(dialog));
  GtkShell* shell = job->shell;
  if (response == GTK_RESPONSE_YES) {
    shell->finishDialog(std::move(job), {SaveDialogResult::Kind::chosen, std::move(path)});
  } else {
    shell->openDialog(std::move(job));  // back to the save dialog, as declining there would
  }
}

void GtkShell::finishDialog(std::unique_ptr<DialogJob> job, SaveDialogResult result) {
  job->result.set_value(std::move(result));
}

bool GtkShell::openAddress(std::string_view address) {
  const std::string uri(address);
  // No shell: xdg-open receives the address as its only argument; GLib reaps the child.
  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(uri.c_str()), nullptr};
  if (g_spawn_async(nullptr, argv, nullptr,
                    static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                             G_SPAWN_STDERR_TO_DEV_NULL),
                    nullptr, nullptr, nullptr, nullptr)) {
    return true;
  }
  return g_app_info_launch_default_for_uri(uri.c_str(), nullptr, nullptr);
}

std::filesystem::path GtkShell::localDataFolder() const {
  return std::filesystem::path(g_get_user_data_dir()) / config::kApplicationId;
}

int GtkShell::run() {
  gtk_widget_show_all(window_);
  webkit_web_view_load_uri(view_, std::string(config::kStartUri).c_str());
  gtk_main();
  return 0;
}

}  // namespace

std::unique_ptr<Shell> createShell(const config::WindowRecord& window, const AssetTable& assets) {
  if (!gtk_init_check(nullptr, nullptr)) return nullptr;
  auto shell = std::make_unique<GtkShell>(window, assets);
  if (!shell->create()) return nullptr;
  return shell;
}

}  // namespace tallyfern
