/*
 * Shows and focuses the "main" window if there is one, and reports success either way.
 */
#include "src/lib/setup_host.h"

namespace brivan {

platform::OpResult setup_host(platform::App &app) {
  if (platform::Window *window = app.window(QStringLiteral("main"))) {
    (void)window->show();
    (void)window->setFocus();
  }
  return std::nullopt;
}

}  // namespace brivan
