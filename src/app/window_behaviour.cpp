#include "src/app/window_behaviour.h"

#include "src/app/tray.h"
#include "src/core/host_flags.h"
#include "src/core/second_instance_message.h"

#include <QJsonObject>

#include <cstdio>

namespace brivan {

void handle_window_event(platform::App &app, platform::Window &window, platform::WindowEvent &event) {
  if (event.kind == platform::WindowEvent::Kind::StateChanged) {
    // The title bar shows what the window is, whoever changed it: the tray, the
    // window manager, a second launch or the page itself.
    (void)app.emitEvent(QString::fromLatin1(kWindowStateEvent), QJsonObject{{"maximized", window.isMaximized()}});
    return;
  }
  if (event.kind != platform::WindowEvent::Kind::CloseRequested) return;
  // While an update installs, the close goes through and the process can end.
  if (update_in_progress.load()) return;
  event.preventClose();
  if (platform::TrayIcon::trayAvailable()) {
    (void)window.hide();
    return;
  }
  // Without a notification area nothing could bring a hidden window back, and
  // nothing else offers "Quit": the close quits the way the tray's "Quit" does.
  static bool told = false;
  if (!told) {
    told = true;
    std::fprintf(stderr, "%s\n", kNoTrayNotice);
    std::fflush(stderr);
  }
  request_quit(app);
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
