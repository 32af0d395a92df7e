// The test host: the release host with the stdio test driver attached to its window. Built for
// the window tests and benches only; never shipped.
#include "application.h"
#include "shell/linux/gtk_shell.h"
#include "shell/linux/test_driver.h"

int main() {
  return tallyfern::runApplication([](tallyfern::Shell& shell) -> std::shared_ptr<void> {
    auto& gtk = static_cast<tallyfern::GtkShell&>(shell);
    return std::make_shared<tallyfern::TestDriver>(gtk.window(), gtk.view());
  });
}
