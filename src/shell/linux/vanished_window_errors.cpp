#include "shell/linux/vanished_window_errors.h"

#include <gdk/gdkx.h>

#include <mutex>

// Xlib's interface for extensions, for the hook on the conversion of events as they are read;
// last, as it defines macros named min and max.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace tallyfern {
namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

// The X error handler and the event converter are plain functions that Xlib calls while it
// reads from the connection: their state lives here.
struct Installed {
  std::mutex mutex;
  Display* display = nullptr;
  XErrorHandler gdkHandler = nullptr;
  WireToEvent convertDestroy = nullptr;
  VanishedWindowFilter filter;
};
Installed installed;

// Serial numbers wrap: `a` is later than `b` when it is less than half the range ahead.
bool later(unsigned long a, unsigned long b) { return static_cast<long>(a - b) > 0; }

int filterError(Display* display, XErrorEvent* error) {
  XErrorHandler next = nullptr;
  {
    std::lock_guard lock(installed.mutex);
    if (display == installed.display && installed.filter.drops(*error)) return 0;
    next = installed.gdkHandler;
  }
  // Only until GDK's handler is known (the instant of installing): Xlib's default reports and
  // ends the process, as GDK's does.
  return next ? next(display, error) : _XDefaultError(display, error);
}

// Sees each destroy notice as Xlib reads it, hence before any error that the server sent after
// it; GDK handles the event itself later, in its turn.
Bool convertDestroy(Display* display, XEvent* event, xEvent* wire) {
  WireToEvent convert = _XWireToEvent;  // Xlib's own, until the one it replaced is known
  {
    std::lock_guard lock(installed.mutex);
    if (installed.convertDestroy) convert = installed.convertDestroy;
  }
  const Bool converted = convert(display, event, wire);
  if (converted && event->type == DestroyNotify) {
    std::lock_guard lock(installed.mutex);
    if (display == installed.display) {
      installed.filter.destroyed(event->xdestroywindow.window, event->xany.serial);
    }
  }
  return converted;
}

void onRealize(GtkWidget* window, gpointer) {
  std::lock_guard lock(installed.mutex);
  installed.filter.watch(GDK_WINDOW_XID(gtk_widget_get_window(window)));
}

}  // namespace

void VanishedWindowFilter::watch(XID window) {
  watched_ = window;
  gone_ = false;
}

void VanishedWindowFilter::destroyed(XID window, unsigned long serial) {
  if (window != watched_ || watched_ == 0 || gone_) return;
  gone_ = true;
  goneAfter_ = serial;
}

bool VanishedWindowFilter::drops(const XErrorEvent& error) {
  if (watched_ == 0) return false;
  if (gone_ && later(error.serial, goneAfter_)) return true;
  // What the server answers to a request naming a window that no longer exists. An answer
  // to a request with a reply can come before the destroy notice has been read.
  const bool missing = error.error_code == BadWindow || error.error_code == BadDrawable;
  if (!missing || error.resourceid != watched_) return false;
  if (!gone_) {
    gone_ = true;
    goneAfter_ = error.serial - 1;
  }
  return true;
}

VanishedWindowErrors::VanishedWindowErrors(GtkWidget* window) {
  GdkDisplay* display = gtk_widget_get_display(window);
  if (!GDK_IS_X11_DISPLAY(display)) return;
  installed_ = true;
  Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
  {
    std::lock_guard lock(installed.mutex);
    installed.display = xdisplay;
    installed.filter = {};
  }
  if (gtk_widget_get_realized(window)) {
    onRealize(window, nullptr);
  } else {
    g_signal_connect(window, "realize", G_CALLBACK(onRealize), nullptr);
  }
  // Xlib is called outside the lock, which its hooks take. GDK set its error handler when it
  // opened the display; it stays in charge of every other error.
  const WireToEvent convert = XESetWireToEvent(xdisplay, DestroyNotify, convertDestroy);
  const XErrorHandler gdkHandler = XSetErrorHandler(filterError);
  std::lock_guard lock(installed.mutex);
  installed.convertDestroy = convert;
  installed.gdkHandler = gdkHandler;
}

VanishedWindowErrors::~VanishedWindowErrors() {
  if (!installed_) return;
  Display* display = nullptr;
  WireToEvent convert = nullptr;
  XErrorHandler gdkHandler = nullptr;
  {
    std::lock_guard lock(installed.mutex);
    display = installed.display;
    convert = installed.convertDestroy;
    gdkHandler = installed.gdkHandler;
  }
  XSetErrorHandler(gdkHandler);
  XESetWireToEvent(display, DestroyNotify, convert);
  std::lock_guard lock(installed.mutex);
  installed.display = nullptr;
  installed.filter = {};
}

}  // namespace tallyfern
