/*
 * Shows an icon with a menu in the notification area and passes clicks and menu choices to the
 * handlers in its spec. `build` moves the spec into a heap object owned by the Qt application,
 * fills the menu from it, connects the signals and shows the icon. The handlers are read from that
 * stored spec when a signal arrives, and the object deletes itself on `aboutToQuit`.
 */
#include "src/platform/tray/platform_tray.h"

#include "src/platform/framework/platform_app.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace brivan::platform {

std::optional<MenuItem> makeMenuItem(const QString &id, const QString &text, bool enabled, const QString &accelerator,
                                     QString *error) {
  if (id.isEmpty()) {
    if (error) *error = QStringLiteral("a menu item needs an id");
    return std::nullopt;
  }
  return MenuItem{id, text, enabled, accelerator};
}

std::optional<Menu> makeMenu(std::vector<MenuItem> items, QString *error) {
  // Compares each pair once, so 4 items take 6 comparisons. Ids have to differ because a menu
  // event carries nothing but the id.
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (items[i].id == items[j].id) {
        if (error) *error = QStringLiteral("the menu has two items with the id %1").arg(items[i].id);
        return std::nullopt;
      }
    }
  }
  return Menu{std::move(items)};
}

TrayIcon::TrayIcon(App &app, TrayIconSpec spec) : QObject(&app.qt()), app_(app), spec_(std::move(spec)) {}

// The icon is a child of this object, but children are deleted in the QObject destructor, which
// runs after the members are gone. Left to that, `menu_` would be destroyed while the icon still
// pointed to it.
TrayIcon::~TrayIcon() {
  // The icon goes before the menu it shows.
  delete icon_;
  icon_ = nullptr;
  menu_.reset();
}

bool TrayIcon::trayAvailable() {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

TrayIcon *TrayIcon::build(App &app, TrayIconSpec spec, QString *error) {
  if (spec.icon.isNull()) {
    if (error) *error = QStringLiteral("the tray icon has no image");
    return nullptr;
  }
  auto *tray = new TrayIcon(app, std::move(spec));

  tray->menu_ = std::make_unique<QMenu>();
  for (const MenuItem &item : tray->spec_.menu.items) {
    // Texts are shown as given: no mnemonic is taken from them.
    QString text = item.text;
    // Qt takes a single ampersand as a mnemonic mark and shows a doubled one as itself: "Save &
    // Quit" becomes "Save && Quit" here and reads "Save & Quit" in the menu.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction *action = tray->menu_->addAction(text);
    // The `triggered` handler below reads the id back from here.
    action->setData(item.id);
    action->setEnabled(item.enabled);
    if (!item.accelerator.isEmpty()) action->setShortcut(QKeySequence(item.accelerator));
  }
  QObject::connect(tray->menu_.get(), &QMenu::triggered, tray, [tray](QAction *action) {
    if (tray->spec_.onMenuEvent) tray->spec_.onMenuEvent(tray->app_, MenuEvent{action->data().toString()});
  });

  tray->icon_ = new QSystemTrayIcon(QIcon(QPixmap::fromImage(tray->spec_.icon)), tray);
  tray->icon_->setToolTip(tray->spec_.tooltip);
  tray->icon_->setContextMenu(tray->menu_.get());
  // The desktop's tray reports one activation per left click; handlers hear it
  // as the press and the release it was.
  QObject::connect(tray->icon_, &QSystemTrayIcon::activated, tray, [tray](QSystemTrayIcon::ActivationReason reason) {
    TrayIconEvent event;
    switch (reason) {
      case QSystemTrayIcon::Trigger:
        // A left click reaches the handler twice: as Down here, and as Up through the call after
        // the switch. `popup` returns without waiting for the menu to close, so Up follows while
        // the menu is still open.
        event = {TrayIconEvent::Kind::Click, TrayIconEvent::Button::Left, TrayIconEvent::State::Down};
        if (tray->spec_.onTrayIconEvent) tray->spec_.onTrayIconEvent(*tray, event);
        event.state = TrayIconEvent::State::Up;
        if (tray->spec_.showMenuOnLeftClick) tray->menu_->popup(QCursor::pos());
        break;
      case QSystemTrayIcon::DoubleClick:
        event = {TrayIconEvent::Kind::DoubleClick, TrayIconEvent::Button::Left, TrayIconEvent::State::Up};
        break;
      case QSystemTrayIcon::MiddleClick:
        event = {TrayIconEvent::Kind::Click, TrayIconEvent::Button::Middle, TrayIconEvent::State::Up};
        break;
      case QSystemTrayIcon::Context:
        // The menu opens by itself.
        event = {TrayIconEvent::Kind::Click, TrayIconEvent::Button::Right, TrayIconEvent::State::Up};
        break;
      case QSystemTrayIcon::Unknown:
        // Returning skips the shared call below, so no event is reported.
        return;
    }
    if (tray->spec_.onTrayIconEvent) tray->spec_.onTrayIconEvent(*tray, event);
  });
  tray->icon_->show();
  // The icon's widgets must be gone before the application tears its own down.
  QObject::connect(&app.qt(), &QCoreApplication::aboutToQuit, tray, [tray] { delete tray; });
  return tray;
}

}  // namespace brivan::platform
