// A window destroyed by another X client (a close that bypasses the window manager, a session
// tearing its windows down) leaves requests that GTK has already sent for it on their way to
// the X server. They come back as errors, and GDK ends the process with status 1 at any X error
// it did not expect, long before the window's destroy event closes it the usual way. Such
// errors say only that the window is gone; this filter drops them and hands every other error
// to GDK.
#pragma once

#include <X11/Xlib.h>
#include <gtk/gtk.h>

namespace tallyfern {

// Which errors of one X connection follow from the watched window having been destroyed: those
// naming the window itself as missing, and every error of a request the server handled after
// the destruction (a pixmap that could not be made for the window, then a drawing on it).
// Requests handled before it keep their errors.
class VanishedWindowFilter {
 public:
  void watch(XID window);
  // The connection has read the server's notice that `window` was destroyed; `serial` is the
  // last request the server had handled by then.
  void destroyed(XID window, unsigned long serial);
  // Whether `error` is one of those; decides once per error, in the order the errors arrive.
  bool drops(const XErrorEvent& error);

 private:
  XID watched_ = 0;
  bool gone_ = false;
  unsigned long goneAfter_ = 0;  // the last request handled while the window still existed
};

// Filters the errors of GDK's X connection for the toplevel `window` from its realisation on,
// for as long as this object lives. One at a time: an X error handler is process-wide. Does
// nothing on a display that is not X11.
class VanishedWindowErrors {
 public:
  explicit VanishedWindowErrors(GtkWidget* window);
  ~VanishedWindowErrors();
  VanishedWindowErrors(const VanishedWindowErrors&) = delete;
  VanishedWindowErrors& operator=(const VanishedWindowErrors&) = delete;

 private:
  bool installed_ = false;
};

}  // namespace tallyfern
