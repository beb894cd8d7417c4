/*
 * Answers the framework commands a page calls by name: window state and control, monitors, events
 * and path handling. A table built on first use maps "facility|command" to a handler, which finds
 * its window if it needs one, reads its arguments and then resolves or rejects the call. Window
 * commands without arguments of their own are short lambdas wrapped by two helpers; those with
 * arguments are written out. Sizes and positions are scaled to physical pixels before they go to
 * the page.
 */
#include "src/platform/framework/platform_builtins.h"

#include "config/app_config.h"
#include "src/platform/framework/platform_args.h"
#include "src/platform/framework/platform_bridge.h"
#include "src/platform/framework/platform_webview_window.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>

#include <cmath>
#include <functional>
#include <map>

namespace brivan::platform {
namespace {

using Handler = std::function<void(App &, CommandCall &)>;

// Scales a logical size and rounds to whole pixels: 801 x 601 at 1.5 gives 1202 x 902.
QJsonObject physicalSize(const QSizeF &size, double scale) {
  return {{QStringLiteral("width"), std::round(size.width() * scale)},
          {QStringLiteral("height"), std::round(size.height() * scale)}};
}

QJsonObject physicalPosition(const QPointF &point, double scale) {
  return {{QStringLiteral("x"), std::round(point.x() * scale)}, {QStringLiteral("y"), std::round(point.y() * scale)}};
}

// JSON null stands for no screen. Size and position cover the whole screen, the work area just the
// part the desktop leaves free, and all of them are scaled by the screen's own ratio.
QJsonValue monitorJson(const QScreen *screen) {
  if (!screen) return QJsonValue();
  const double scale = screen->devicePixelRatio();
  const QRect area = screen->availableGeometry();
  return QJsonObject{
      {QStringLiteral("name"), screen->name()},
      {QStringLiteral("size"), physicalSize(screen->geometry().size(), scale)},
      {QStringLiteral("position"), physicalPosition(screen->geometry().topLeft(), scale)},
      {QStringLiteral("workArea"), QJsonObject{{QStringLiteral("position"), physicalPosition(area.topLeft(), scale)},
                                               {QStringLiteral("size"), physicalSize(area.size(), scale)}}},
      {QStringLiteral("scaleFactor"), scale},
  };
}

// The window a window command acts on: the one named by `label`, else the
// caller's own. Rejects the call when there is none.
Window *targetWindow(App &app, CommandCall &call) {
  // A label that names no window is not replaced by the caller's window, so a mistyped label is
  // refused. A label that is not a string counts as absent.
  const QJsonValue label = call.args.value(QStringLiteral("label"));
  Window *window = label.isString() ? app.window(label.toString()) : call.window;
  if (!window) call.reject(QStringLiteral("window not found"));
  return window;
}

// A filled OpResult is an error text; an empty one is success, which the page sees as null.
void answer(CommandCall &call, const OpResult &result) {
  if (result) return call.reject(*result);
  call.resolve(QJsonValue());
}

// --- window ------------------------------------------------------------------

void addWindowCommands(std::map<QString, Handler> &table) {
  // Registers a command that reads from the target window. The reader is captured by value because
  // the handler stays in the table after this function returns. The window lookup comes first, so
  // an unknown label is refused even where the reader ignores its window.
  const auto query = [&table](const char *name, std::function<QJsonValue(App &, Window &)> read) {
    table[QStringLiteral("window|") + QLatin1String(name)] = [read](App &app, CommandCall &call) {
      if (Window *w = targetWindow(app, call)) call.resolve(read(app, *w));
    };
  };
  // Like query, but for an operation that can fail: its OpResult decides between null and a
  // rejection.
  const auto action = [&table](const char *name, std::function<OpResult(Window &)> act) {
    table[QStringLiteral("window|") + QLatin1String(name)] = [act](App &app, CommandCall &call) {
      if (Window *w = targetWindow(app, call)) answer(call, act(*w));
    };
  };
  // Some state is read from the web-view window with the same label rather than through Window.
  // The lookup may give null, and the readers below then answer false or fall back to the primary
  // screen.
  const auto widget = [](App &app, Window &w) { return app.webviewWindow(w.label()); };
  const auto screenOf = [widget](App &app, Window &w) -> QScreen * {
    WebviewWindow *ww = widget(app, w);
    return ww && ww->screen() ? ww->screen() : QGuiApplication::primaryScreen();
  };

  query("is_maximized", [](App &, Window &w) { return w.isMaximized(); });
  query("is_minimized", [](App &, Window &w) { return w.isMinimized(); });
  query("is_visible", [](App &, Window &w) { return w.isVisible(); });
  query("is_focused", [](App &, Window &w) { return w.isFocused(); });
  query("is_decorated", [](App &, Window &w) { return w.isDecorated(); });
  query("is_resizable", [](App &, Window &w) { return w.isResizable(); });
  query("is_fullscreen", [widget](App &app, Window &w) {
    WebviewWindow *ww = widget(app, w);
    return ww && ww->isFullScreen();
  });
  query("is_always_on_top", [widget](App &app, Window &w) {
    WebviewWindow *ww = widget(app, w);
    return ww && ww->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  });
  query("is_enabled", [widget](App &app, Window &w) {
    WebviewWindow *ww = widget(app, w);
    return ww && ww->isEnabled();
  });
  // The one window can always be maximised, minimised and closed.
  query("is_maximizable", [](App &, Window &) { return true; });
  query("is_minimizable", [](App &, Window &) { return true; });
  query("is_closable", [](App &, Window &) { return true; });
  query("title", [](App &, Window &w) { return w.title(); });
  query("scale_factor", [](App &, Window &w) { return w.scaleFactor(); });
  query("inner_size", [](App &, Window &w) { return physicalSize(w.innerGeometry().size(), w.scaleFactor()); });
  query("outer_size", [](App &, Window &w) { return physicalSize(w.outerGeometry().size(), w.scaleFactor()); });
  query("inner_position",
        [](App &, Window &w) { return physicalPosition(w.innerGeometry().topLeft(), w.scaleFactor()); });
  query("outer_position",
        [](App &, Window &w) { return physicalPosition(w.outerGeometry().topLeft(), w.scaleFactor()); });
  // The desktop's colour scheme is not known here: no theme.
  query("theme", [](App &, Window &) { return QJsonValue(); });
  query("current_monitor", [screenOf](App &app, Window &w) { return monitorJson(screenOf(app, w)); });
  query("primary_monitor", [](App &, Window &) { return monitorJson(QGuiApplication::primaryScreen()); });
  query("available_monitors", [](App &, Window &) {
    QJsonArray out;
    for (const QScreen *s : QGuiApplication::screens()) out << monitorJson(s);
    return QJsonValue(out);
  });
  // Scaled by the primary screen's ratio, or by 1 when there is no screen: 100, 50 at 1.5 becomes
  // 150, 75.
  query("cursor_position", [](App &, Window &) {
    const QScreen *s = QGuiApplication::primaryScreen();
    return QJsonValue(physicalPosition(QCursor::pos(), s ? s->devicePixelRatio() : 1.0));
  });
  query("get_all_windows", [](App &app, Window &) {
    QJsonArray labels;
    for (const Window *w : app.windows()) labels << w->label();
    return QJsonValue(labels);
  });
  // Written out because it needs x and y. The early returns leave no call unanswered, since the
  // helper that failed has already rejected it.
  table[QStringLiteral("window|monitor_from_point")] = [](App &app, CommandCall &call) {
    if (!targetWindow(app, call)) return;
    const auto x = numberArg(call, QStringLiteral("monitor_from_point"), QStringLiteral("x"));
    if (!x) return;
    const auto y = numberArg(call, QStringLiteral("monitor_from_point"), QStringLiteral("y"));
    if (!y) return;
    for (const QScreen *s : QGuiApplication::screens()) {
      const double scale = s->devicePixelRatio();
      // Scaled the same way as in monitorJson, so the point is compared in the coordinates the
      // page was given. QRectF counts its edges as inside, so on an edge shared by two screens the
      // first one listed wins.
      const QRectF physical(s->geometry().x() * scale, s->geometry().y() * scale, s->geometry().width() * scale,
                            s->geometry().height() * scale);
      if (physical.contains(*x, *y)) return call.resolve(monitorJson(s));
    }
    // A point on no screen is not an error and gives null.
    call.resolve(QJsonValue());
  };

  action("show", [](Window &w) { return w.show(); });
  action("hide", [](Window &w) { return w.hide(); });
  action("close", [](Window &w) { return w.close(); });
  action("minimize", [](Window &w) { return w.minimize(); });
  action("maximize", [](Window &w) { return w.maximize(); });
  action("unmaximize", [](Window &w) { return w.unmaximize(); });
  action("toggle_maximize", [](Window &w) { return w.toggleMaximize(); });
  // The title bar's double click: only a window the user may resize changes.
  action("internal_toggle_maximize", [](Window &w) { return w.isResizable() ? w.toggleMaximize() : std::nullopt; });
  action("set_focus", [](Window &w) { return w.setFocus(); });
  action("start_dragging", [](Window &w) { return w.startDragging(); });
  action("center", [](Window &w) { return w.center(); });

  // The setters share one order: window, argument, change. A reader that answers nullopt has
  // rejected the call, so no else branch is needed.
  table[QStringLiteral("window|set_decorations")] = [](App &app, CommandCall &call) {
    Window *w = targetWindow(app, call);
    if (!w) return;
    const auto value = boolArg(call, QStringLiteral("set_decorations"), QStringLiteral("value"));
    if (value) answer(call, w->setDecorations(*value));
  };
  table[QStringLiteral("window|set_resizable")] = [](App &app, CommandCall &call) {
    Window *w = targetWindow(app, call);
    if (!w) return;
    const auto value = boolArg(call, QStringLiteral("set_resizable"), QStringLiteral("value"));
    if (value) answer(call, w->setResizable(*value));
  };
  table[QStringLiteral("window|set_size")] = [](App &app, CommandCall &call) {
    Window *w = targetWindow(app, call);
    if (!w) return;
    bool none = false;
    // A null value is not allowed here and is rejected, so "none" stays false. The size comes back
    // logical, whichever unit the page used.
    const auto size = sizeArg(call, QStringLiteral("set_size"), w->scaleFactor(), false, &none);
    if (size) answer(call, w->setSize(size->width(), size->height()));
  };
  table[QStringLiteral("window|set_min_size")] = [](App &app, CommandCall &call) {
    Window *w = targetWindow(app, call);
    if (!w) return;
    bool none = false;
    const auto size = sizeArg(call, QStringLiteral("set_min_size"), w->scaleFactor(), true, &none);
    // A null value becomes a minimum of 0 x 0. "none" has to be tested first, because the size
    // returned with it is a default QSizeF of -1 x -1.
    if (size) answer(call, none ? w->setMinSize(0, 0) : w->setMinSize(size->width(), size->height()));
  };
}

// --- app, event, webview, path -------------------------------------------------

void addAppCommands(std::map<QString, Handler> &table) {
  table[QStringLiteral("app|version")] = [](App &, CommandCall &call) {
    call.resolve(QString::fromLatin1(config::kVersion));
  };
  table[QStringLiteral("app|name")] = [](App &, CommandCall &call) {
    call.resolve(QString::fromUtf8(config::kProductName));
  };
  table[QStringLiteral("app|identifier")] = [](App &, CommandCall &call) {
    call.resolve(QString::fromLatin1(config::kIdentifier));
  };
  // The platform layer stands on this toolkit version.
  table[QStringLiteral("app|framework_version")] = [](App &, CommandCall &call) {
    // qVersion reports the Qt library loaded at run time, which can differ from the one compiled
    // against.
    call.resolve(QString::fromLatin1(qVersion()));
  };
  // A build run from its own directory has no package kind.
  table[QStringLiteral("app|bundle_type")] = [](App &, CommandCall &call) { call.resolve(QJsonValue()); };
}

void addEventCommands(std::map<QString, Handler> &table) {
  table[QStringLiteral("event|emit")] = [](App &app, CommandCall &call) {
    const auto event = stringArg(call, QStringLiteral("emit"), QStringLiteral("event"));
    if (!event) return;
    answer(call, app.emitEvent(*event, call.args.value(QStringLiteral("payload"))));
  };
  table[QStringLiteral("event|emit_to")] = [](App &app, CommandCall &call) {
    const auto event = stringArg(call, QStringLiteral("emit_to"), QStringLiteral("event"));
    if (!event) return;
    // The target may be a bare label or an object holding one: "main" and {label: "main"} mean the
    // same.
    const QJsonValue target = call.args.value(QStringLiteral("target"));
    const QString label =
        target.isString() ? target.toString() : target.toObject().value(QStringLiteral("label")).toString();
    // An unknown label is not an error: nothing is sent and the call still resolves with null.
    if (WebviewWindow *w = app.webviewWindow(label)) {
      w->bridge().sendEvent(*event, call.args.value(QStringLiteral("payload")));
    }
    call.resolve(QJsonValue());
  };
  // Registered so that these two names get an explanation; without the entries
  // handleBuiltinCommand would answer false and leave the call open.
  const auto viaBridge = [](App &, CommandCall &call) {
    call.reject(
        QStringLiteral("%1 is not available on this platform: pages listen with __BRIVAN_IPC__.listen").arg(call.name));
  };
  table[QStringLiteral("event|listen")] = viaBridge;
  table[QStringLiteral("event|unlisten")] = viaBridge;
}

void addWebviewCommands(std::map<QString, Handler> &table) {
  // Each window is reported as one web view with the same label. No target window is looked up, so
  // a label argument has no effect.
  table[QStringLiteral("webview|get_all_webviews")] = [](App &app, CommandCall &call) {
    QJsonArray out;
    for (const Window *w : app.windows()) {
      out << QJsonObject{{QStringLiteral("label"), w->label()}, {QStringLiteral("windowLabel"), w->label()}};
    }
    call.resolve(out);
  };
  // The web view fills its window.
  table[QStringLiteral("webview|webview_position")] = [](App &app, CommandCall &call) {
    if (targetWindow(app, call)) call.resolve(QJsonObject{{QStringLiteral("x"), 0}, {QStringLiteral("y"), 0}});
  };
  table[QStringLiteral("webview|webview_size")] = [](App &app, CommandCall &call) {
    if (Window *w = targetWindow(app, call)) call.resolve(physicalSize(w->innerGeometry().size(), w->scaleFactor()));
  };
}

void addPathCommands(std::map<QString, Handler> &table) {
  // Registers a command with one required "path" argument; the name is copied into the handler for
  // the rejection text. The handlers registered this way work on the text alone, so symbolic links
  // are not followed.
  const auto withPath = [&table](const char *name, std::function<void(CommandCall &, const QString &)> run) {
    const QString command = QLatin1String(name);
    table[QStringLiteral("path|") + command] = [command, run](App &, CommandCall &call) {
      if (const auto path = stringArg(call, command, QStringLiteral("path"))) run(call, *path);
    };
  };
  withPath("basename", [](CommandCall &call, const QString &path) {
    QString base = QFileInfo(QDir::cleanPath(path)).fileName();
    const QString ext = call.args.value(QStringLiteral("ext")).toString();
    // "notes.txt" with ".txt" gives "notes", but a file named exactly ".txt" keeps its name
    // instead of becoming empty.
    if (!ext.isEmpty() && base.endsWith(ext) && base != ext) base.chop(ext.size());
    call.resolve(base);
  });
  withPath("dirname", [](CommandCall &call, const QString &path) {
    const QString clean = QDir::cleanPath(path);
    // The root is refused; "/a/b/" gives "/a" and a bare "file.txt" gives ".".
    if (clean == QLatin1String("/")) return call.reject(QStringLiteral("path %1 has no parent").arg(path));
    call.resolve(QFileInfo(clean).path());
  });
  withPath("extname", [](CommandCall &call, const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Refuses a missing dot (-1) and a leading one (0), so ".profile" has no extension. "a.tar.gz"
    // gives "gz", and "a." gives empty text.
    if (dot <= 0) return call.reject(QStringLiteral("path %1 has no extension").arg(path));
    call.resolve(name.mid(dot + 1));
  });
  withPath("is_absolute",
           [](CommandCall &call, const QString &path) { call.resolve(path.startsWith(QLatin1Char('/'))); });
  withPath("normalize", [](CommandCall &call, const QString &path) {
    call.resolve(path.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(path));
  });
  table[QStringLiteral("path|join")] = [](App &, CommandCall &call) {
    const auto paths = pathsArg(call, QStringLiteral("join"));
    if (!paths) return;
    QString out;
    for (const QString &p : *paths) {
      if (p.isEmpty()) continue;
      // A leading slash in a later part does not restart the path: "/a" and "/b" give "/a//b",
      // which cleaning turns into "/a/b". Empty parts are skipped.
      out = out.isEmpty() ? p : out + QLatin1Char('/') + p;
    }
    call.resolve(out.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(out));
  };
  table[QStringLiteral("path|resolve")] = [](App &, CommandCall &call) {
    const auto paths = pathsArg(call, QStringLiteral("resolve"));
    if (!paths) return;
    QString out = QDir::currentPath();
    for (const QString &p : *paths) {
      if (p.isEmpty()) continue;
      // Here an absolute part does restart the path: "/a", "b", "/c", "d" gives "/c/d". Without
      // one, the parts are added to the process's current directory.
      out = p.startsWith(QLatin1Char('/')) ? p : out + QLatin1Char('/') + p;
    }
    call.resolve(QDir::cleanPath(out));
  };
}

const std::map<QString, Handler> &commandTable() {
  // Built once, even if several threads make the first call, and constant afterwards. Registering
  // a key twice would silently keep the later handler.
  static const std::map<QString, Handler> table = [] {
    std::map<QString, Handler> t;
    addWindowCommands(t);
    addAppCommands(t);
    addEventCommands(t);
    addWebviewCommands(t);
    addPathCommands(t);
    return t;
  }();
  return table;
}

}  // namespace

bool handleBuiltinCommand(App &app, const QString &facility, const QString &command, CommandCall &call) {
  const auto &table = commandTable();
  const auto it = table.find(facility + QLatin1Char('|') + command);
  // False leaves the call untouched, for the caller to answer. True means a handler was found, not
  // that the command succeeded: it may have rejected the call.
  if (it == table.end()) return false;
  it->second(app, call);
  return true;
}

}  // namespace brivan::platform
