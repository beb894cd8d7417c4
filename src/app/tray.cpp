#include "src/app/tray.h"

#include "src/core/window_sizes.h"

#include <QApplication>
#include <QJsonValue>
#include <QTimer>

namespace brivan {

platform::Window *main_window(platform::App &app) {
  return app.window(QStringLiteral("main"));
}

platform::OpResult emit_tray_click(platform::App &app) {
  return app.emitEvent(QStringLiteral("tray-click"), QStringLiteral("medium"));
}

void restore_medium_window(platform::App &app) {
  platform::Window *window = main_window(app);
  if (!window) return;
  (void)emit_tray_click(app);
  // A minimised window keeps that state while hidden and would come back as
  // an icon: it leaves it first, so that it is shown, raised and focused.
  (void)window->unminimize();
  applyMediumMode(*window, app.primaryMonitor());
}

void handle_tray_icon_event(platform::TrayIcon &tray, const platform::TrayIconEvent &event) {
  if (event.kind == platform::TrayIconEvent::Kind::Click && event.button == platform::TrayIconEvent::Button::Left) {
    restore_medium_window(tray.app());
  }
}

void handle_menu_event(platform::App &app, const platform::MenuEvent &event) {
  if (event.id == QLatin1String(kShowItemId)) {
    restore_medium_window(app);
  } else if (event.id == QLatin1String(kQuitItemId)) {
    request_quit(app);
  }
}

void request_quit(platform::App &app) {
  (void)app.emitEvent(QStringLiteral("quit-requested"), QJsonValue());
  platform::App *target = &app;
  QTimer::singleShot(kQuitGraceMs, &app.qt(), [target] { target->exit(0); });
}

}  // namespace brivan
