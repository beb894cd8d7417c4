#include "src/app/setup_host.h"

#include "config/app_config.h"
#include "src/app/tray.h"
#include "src/core/window_sizes.h"
#include "src/platform/deep_link/platform_url_scheme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace brivan {
namespace {

// How long after the first page load the links of the scheme are registered.
constexpr int kLinkRegistrationDelayMs = 2000;

// Links of the scheme open this executable for the current user. A failure
// only means that links do not reach the application.
void registerUrlScheme() {
  (void)platform::registerUrlScheme(QString::fromLatin1(config::kUrlScheme), QStringLiteral("brivan"),
                                    QString::fromUtf8(config::kProductName), QString::fromUtf8(config::kDescription),
                                    QCoreApplication::applicationFilePath());
}

}  // namespace

platform::OpResult setup_host(platform::App &app) {
  QString error;
  const auto show = platform::makeMenuItem(QString::fromLatin1(kShowItemId), QString::fromLatin1(kShowItemText), true,
                                           QString(), &error);
  if (!show) return error;
  const auto quit = platform::makeMenuItem(QString::fromLatin1(kQuitItemId), QString::fromLatin1(kQuitItemText), true,
                                           QString(), &error);
  if (!quit) return error;
  auto menu = platform::makeMenu({*show, *quit}, &error);
  if (!menu) return error;

  const QImage icon = app.context().defaultWindowIcon;
  if (icon.isNull()) {
    std::fprintf(stderr, "no default window icon\n");
    std::fflush(stderr);
    std::_Exit(101);
  }

  platform::TrayIconSpec tray;
  tray.icon = icon;
  tray.tooltip = QString::fromLatin1(kTrayTooltip);
  tray.menu = std::move(*menu);
  tray.showMenuOnLeftClick = false;
  tray.onMenuEvent = &handle_menu_event;
  tray.onTrayIconEvent = &handle_tray_icon_event;

  if (platform::Window *window = app.window(QStringLiteral("main"))) {
    const LogicalSize size = startWindowSize(app.primaryMonitor());
    (void)window->setDecorations(false);
    (void)window->setSize(size.width, size.height);
    (void)window->setMinSize(kStartMinSize.width, kStartMinSize.height);
    (void)window->setResizable(false);
    (void)window->center();
    (void)window->show();
    (void)window->setFocus();
  }

  // The tray icon waits until the first page has loaded, and the link registration (a desktop
  // tool run on its own) a few seconds more: on a machine with few cores they would take the
  // time the first screen needs to load and paint.
  app.afterFirstPageLoad([&app, tray = std::move(tray)]() mutable {
    QString trayError;
    if (!platform::TrayIcon::build(app, std::move(tray), &trayError)) {
      std::fprintf(stderr, "Failed to setup app: %s\n", qPrintable(trayError));
      std::fflush(stderr);
      std::_Exit(101);
    }
    QTimer::singleShot(kLinkRegistrationDelayMs, &app.qt(), &registerUrlScheme);
  });
  return std::nullopt;
}

}  // namespace brivan
