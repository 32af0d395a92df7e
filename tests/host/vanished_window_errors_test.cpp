// The Linux shell's filter of X errors for a main window that another client destroyed: which
// errors it drops, and a real window on a private X server destroyed from outside while its
// own connection still has requests for it on the way.
// clang-format off
// Before Xlib, whose macros (None, Bool, Status) would rename parts of it.
#include <gtest/gtest.h>
// clang-format on
#include "shell/linux/vanished_window_errors.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <gdk/gdkx.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace tallyfern {
namespace {

constexpr XID kWindow = 0x40000e;
constexpr XID kPixmap = 0x400247;
constexpr XID kOther = 0x600001;
constexpr unsigned char kRenderBadPicture = 143;

// One thing the connection reads: a destroy notice, or an error and whether it is dropped.
struct Read {
  enum { destroy, error } kind;
  XID resource;
  unsigned long serial;
  unsigned char code = 0;
  bool dropped = false;
};

struct Case {
  const char* name;
  XID watched;
  std::vector<Read> reads;
};

TEST(VanishedWindowFilter, DropsOnlyWhatFollowsTheWindowsDestruction) {
  const std::vector<Case> cases = {
      {"nothing is watched before the window is realised",
       0,
       {{Read::error, kWindow, 10, BadWindow, false}}},
      {"errors while the window exists reach GDK",
       kWindow,
       {{Read::error, kWindow, 10, BadValue, false},
        {Read::error, kOther, 11, BadWindow, false},
        {Read::error, kPixmap, 12, BadDrawable, false}}},
      {"the window named missing, then what was made from it",
       kWindow,
       {{Read::error, kWindow, 20, BadDrawable, true},
        {Read::error, kPixmap, 21, BadDrawable, true},
        {Read::error, kPixmap + 1, 22, kRenderBadPicture, true},
        {Read::error, kWindow, 23, BadWindow, true},
        // A request handled before the first missing-window answer keeps its error.
        {Read::error, kOther, 19, BadValue, false}}},
      {"after the destroy notice every later request's error, none before it",
       kWindow,
       {{Read::destroy, kWindow, 30},
        {Read::error, kOther, 30, BadValue, false},
        {Read::error, kPixmap, 31, BadPixmap, true},
        {Read::error, kPixmap + 1, 32, kRenderBadPicture, true}}},
      {"another window's destruction changes nothing",
       kWindow,
       {{Read::destroy, kOther, 30}, {Read::error, kPixmap, 31, BadPixmap, false}}},
      {"serial numbers that wrap",
       kWindow,
       {{Read::destroy, kWindow, ULONG_MAX - 1}, {Read::error, kPixmap, 2, BadPixmap, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VanishedWindowFilter filter;
    if (c.watched != 0) filter.watch(c.watched);
    for (const Read& read : c.reads) {
      if (read.kind == Read::destroy) {
        filter.destroyed(read.resource, read.serial);
        continue;
      }
      XErrorEvent error{};
      error.type = 0;
      error.resourceid = read.resource;
      error.serial = read.serial;
      error.error_code = read.code;
      EXPECT_EQ(filter.drops(error), read.dropped) << "serial " << read.serial;
    }
  }
}

// Xvfb on a display number of its own choosing, stopped with the object.
class PrivateXServer {
 public:
  PrivateXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<const char*> argv = {XVFB_EXECUTABLE, "-displayfd", fd.c_str(), "-screen", "0",
                                     "640x480x24",    "-nolisten",  "tcp",      nullptr};
    const bool spawned = posix_spawn(&pid_, XVFB_EXECUTABLE, nullptr, nullptr,
                                     const_cast<char**>(argv.data()), environ) == 0;
    close(fds[1]);
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    while (spawned && poll(&ready, 1, 60'000) == 1) {
      char c = 0;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~PrivateXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

TEST(VanishedWindowErrors, AWindowDestroyedByAnotherClientClosesTheUsualWay) {
  const PrivateXServer server;
  ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
  setenv("DISPLAY", server.display().c_str(), 1);
  setenv("GDK_BACKEND", "x11", 1);
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  bool closed = false;
  g_signal_connect(window, "destroy",
                   G_CALLBACK(+[](GtkWidget*, gpointer flag) { *static_cast<bool*>(flag) = true; }),
                   &closed);
  const VanishedWindowErrors filter(window);
  gtk_widget_show(window);
  Display* own = GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(window));
  const XID xid = GDK_WINDOW_XID(gtk_widget_get_window(window));
  XSync(own, False);

  // Another client destroys the window; this connection has not heard of it yet and goes on
  // as GTK would while drawing a frame: a pixmap for the window, a context on that pixmap,
  // a question about the window's geometry. Without the filter GDK ends the process at the
  // first of their errors.
  Display* other = XOpenDisplay(server.display().c_str());
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, xid);
  XSync(other, False);
  XCloseDisplay(other);
  const Pixmap pixmap = XCreatePixmap(own, xid, 8, 8, 24);
  const GC context = XCreateGC(own, pixmap, 0, nullptr);
  XFreeGC(own, context);
  XFreePixmap(own, pixmap);
  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  EXPECT_EQ(XGetGeometry(own, xid, &root, &x, &y, &width, &height, &border, &depth), 0);
  XSync(own, False);

  // GDK's destroy event for the window closes it.
  const guint tick = g_timeout_add(
      50, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!closed && std::chrono::steady_clock::now() < end) g_main_context_iteration(nullptr, TRUE);
  g_source_remove(tick);
  EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace tallyfern
