#pragma once

#include "src/core/platform_types.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QSystemTrayIcon;

namespace brivan::platform {

// One entry of a tray menu.
struct MenuItem {
  QString id;
  QString text;
  bool enabled = true;
  QString accelerator;  // empty: none
};

// Creates a menu item; an error when it cannot be made.
std::optional<MenuItem> makeMenuItem(const QString &id, const QString &text, bool enabled, const QString &accelerator,
                                     QString *error);

// A menu from its items, in order.
struct Menu {
  std::vector<MenuItem> items;
};
std::optional<Menu> makeMenu(std::vector<MenuItem> items, QString *error);

// What the tray reports about its icon.
struct TrayIconEvent {
  enum class Kind { Click, DoubleClick, Enter, Move, Leave };
  enum class Button { Left, Right, Middle };
  enum class State { Up, Down };
  Kind kind = Kind::Click;
  Button button = Button::Left;
  State state = State::Up;
};

struct MenuEvent {
  QString id;
};

class TrayIcon;
using MenuEventHandler = std::function<void(App &, const MenuEvent &)>;
using TrayIconEventHandler = std::function<void(TrayIcon &, const TrayIconEvent &)>;

struct TrayIconSpec {
  QImage icon;
  QString tooltip;
  Menu menu;
  bool showMenuOnLeftClick = true;
  MenuEventHandler onMenuEvent;
  TrayIconEventHandler onTrayIconEvent;
};

// The icon in the desktop's notification area, with its menu on the right
// button. It lives as long as the application.
class TrayIcon final : public QObject {
  Q_OBJECT

 public:
  // Builds and shows the icon; nullptr and `error` set when it cannot be made.
  // The icon belongs to the application.
  static TrayIcon *build(App &app, TrayIconSpec spec, QString *error);
  ~TrayIcon() override;

  [[nodiscard]] App &app() const { return app_; }
  // Whether the desktop currently has a notification area to show it in.
  [[nodiscard]] static bool trayAvailable();

 private:
  TrayIcon(App &app, TrayIconSpec spec);

  App &app_;
  TrayIconSpec spec_;
  std::unique_ptr<QMenu> menu_;
  QSystemTrayIcon *icon_ = nullptr;
};

}  // namespace brivan::platform
