/*
 * Turns input lines into actions on the page and the window, all within the GTK main loop. The
 * input watch passes each line to handle, which either reports the window's state at once or
 * starts a script that onScriptDone answers later. Answers can therefore come in another order
 * than the requests, and the copied id is what pairs them. Load and context menu events leave
 * through the same emit, so a reader has to expect them between answers.
 */
#include "shell/linux/test_driver.h"

#include <gdk/gdkx.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace tallyfern {
namespace {

void emit(const nlohmann::json& message) {
  // Without indentation the dump stays on one line, as line breaks inside strings are escaped.
  // Invalid UTF-8 is replaced, where the default handler would throw.
  const std::string line = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  // A pipe is buffered in blocks, so without the flush the reader could wait for a line that was
  // already written.
  std::fflush(stdout);
}

struct ScriptCall {
  nlohmann::json id;
};

void onScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
  // Takes back the ScriptCall that handle allocated, so it is freed on both paths.
  std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
  GError* error = nullptr;
  JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source),
                                                                          result, &error);
  if (value == nullptr) {
    emit({{"id", call->id}, {"error", error ? error->message : "script failed"}});
    if (error) g_error_free(error);
    return;
  }
  // Undefined has no JSON form, so a script that returns nothing is answered with null.
  char* json = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
  emit({{"id", call->id},
        {"value", json ? nlohmann::json::parse(json, nullptr, false) : nlohmann::json(nullptr)}});
  g_free(json);
  g_object_unref(value);
}

}  // namespace

TestDriver::TestDriver(GtkWindow* window, WebKitWebView* view)
    : window_(window), view_(view), input_(g_io_channel_unix_new(0)) {
  watch_ = g_io_add_watch(input_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), onInput, this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(onLoadChanged), this);
  // Connected after the shell's own handler: it sees the menu as the shell left it, and only
  // when the shell lets one open.
  g_signal_connect(view_, "context-menu", G_CALLBACK(onContextMenu), this);
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
}

TestDriver::~TestDriver() {
  g_source_remove(watch_);
  g_io_channel_unref(input_);
}

void TestDriver::onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_FINISHED) {
    emit({{"event", "loaded"}, {"uri", webkit_web_view_get_uri(view)}});
  }
}

gboolean TestDriver::onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                   WebKitHitTestResult*, gpointer) {
  nlohmann::json items = nlohmann::json::array();
  for (GList* node = webkit_context_menu_get_items(menu); node != nullptr; node = node->next) {
    items.push_back(static_cast<int>(webkit_context_menu_item_get_stock_action(
        static_cast<WebKitContextMenuItem*>(node->data))));
  }
  emit({{"event", "context-menu"}, {"items", items}});
  return FALSE;
}

gboolean TestDriver::onInput(GIOChannel* channel, GIOCondition condition, gpointer self) {
  gchar* line = nullptr;
  gsize length = 0;
  const GIOStatus status = g_io_channel_read_line(channel, &line, &length, nullptr, nullptr);
  if (status == G_IO_STATUS_NORMAL && line != nullptr) {
    static_cast<TestDriver*>(self)->handle(line);
  }
  g_free(line);
  // A hangup alone does not end the watch: while lines can still be read the status is normal, and
  // they are handled before it stops.
  if (status == G_IO_STATUS_EOF || status == G_IO_STATUS_ERROR ||
      (condition & G_IO_HUP && status != G_IO_STATUS_NORMAL)) {
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

void TestDriver::handle(const char* line) {
  // Parsing does not throw here. A malformed line gives a value that is not an object and is
  // skipped without an answer.
  const auto request = nlohmann::json::parse(line, nullptr, false);
  if (!request.is_object()) return;
  const auto id = request.value("id", nlohmann::json(nullptr));
  if (request.contains("script") && request["script"].is_string()) {
    const auto body = request["script"].get<std::string>();
    webkit_web_view_call_async_javascript_function(view_, body.c_str(), -1, nullptr, nullptr,
                                                   nullptr, nullptr, onScriptDone,
                                                   new ScriptCall{id});
    return;
  }
  // Only the key's presence counts, not its value. Any object without a script string gets the
  // state report below.
  if (request.contains("unmaximize")) gtk_window_unmaximize(window_);
  int width = 0, height = 0;
  gtk_window_get_size(window_, &width, &height);
  // The window id is 0 until the window is realized, and also on a display other than X11, such as
  // Wayland.
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window_));
  emit({{"id", id},
        {"value",
         {{"maximized", static_cast<bool>(gtk_window_is_maximized(window_))},
          {"width", width},
          {"height", height},
          {"title", gtk_window_get_title(window_)},
          {"xid", gdk && GDK_IS_X11_WINDOW(gdk) ? GDK_WINDOW_XID(gdk) : 0},
          {"uri", webkit_web_view_get_uri(view_) ? webkit_web_view_get_uri(view_) : ""}}}});
}

}  // namespace tallyfern
