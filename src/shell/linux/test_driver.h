// Automation for the window tests, built only into the test host (never into the release
// executable): reads one JSON request per line on standard input and writes one JSON answer per
// line on standard output.
//   {"id": 1, "script": "return 1 + 1"}  runs an async function body in the page
//   {"id": 2, "window": true}             reports the window's state
//   {"id": 3, "unmaximize": true}         restores the window
// Page loads are reported as {"event": "loaded", "uri": ...}, context menus about to open as
// {"event": "context-menu", "items": [stock action numbers]}.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace tallyfern {

class TestDriver {
 public:
  TestDriver(GtkWindow* window, WebKitWebView* view);
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

 private:
  static gboolean onInput(GIOChannel* channel, GIOCondition condition, gpointer self);
  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static gboolean onContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                WebKitHitTestResult*, gpointer);
  void handle(const char* line);

  GtkWindow* window_;
  WebKitWebView* view_;
  GIOChannel* input_;
  guint watch_;
};

}  // namespace tallyfern
