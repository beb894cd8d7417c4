#include "src/app/window_behaviour.h"

#include "src/app/tray.h"
#include "src/core/host_flags.h"
#include "src/core/second_instance_message.h"

#include <cstdio>

namespace brivan {

void handle_window_event(platform::App &app, platform::Window &window, platform::WindowEvent &event) {
  (void)app;
  if (event.kind != platform::WindowEvent::Kind::CloseRequested) return;
  // While an update installs, the close goes through and the process can end.
  if (update_in_progress.load()) return;
  // Without a notification area to come back from, the window goes to the
  // taskbar instead of out of sight.
  if (platform::TrayIcon::trayAvailable()) {
    (void)window.hide();
  } else {
    (void)window.minimize();
    // Said once, so that someone who wonders why the window stays in the
    // taskbar learns the reason.
    static bool told = false;
    if (!told) {
      told = true;
      std::fprintf(stderr, "%s\n", kNoTrayNotice);
      std::fflush(stderr);
    }
  }
  event.preventClose();
}

void on_second_instance(platform::App &app, const QStringList &arguments, const QString &workingDir) {
  (void)workingDir;
  if (platform::Window *window = main_window(app)) {
    (void)window->show();
    (void)window->unminimize();
    (void)window->setFocus();
  }
  if (const auto link = second_instance::firstLink(arguments)) {
    (void)app.emitEvent(QStringLiteral("deep-link-received"), *link);
  }
}

}  // namespace brivan
