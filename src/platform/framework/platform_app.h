#pragma once

#include "config/app_config.h"
#include "src/core/platform_window.h"
#include "src/platform/framework/platform_assets.h"
#include "src/platform/framework/platform_facility.h"

#include <QImage>
#include <QJsonValue>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QApplication;

namespace brivan::platform {

class WebviewWindow;
class PageBridge;

// Everything the framework is built from: configuration, assets, icon, capability.
struct AppContext {
  const config::ApplicationConfig *config = nullptr;
  const AssetTable *assets = nullptr;
  QImage defaultWindowIcon;  // 16 x 16 RGBA
  // (command key, window label, page is one of the app's own documents) -> allowed
  std::function<bool(const QString &, const QString &, bool)> capability;
};

using SetupHook = std::function<OpResult(App &)>;
// Answers the application's own commands; false when the name is not one of them.
using CommandHandler = std::function<bool(App &, CommandCall &)>;
using WindowEventHandler = std::function<void(App &, Window &, WindowEvent &)>;

class App;

class Builder final {
 public:
  Builder();
  ~Builder();
  Builder(const Builder &) = delete;
  Builder &operator=(const Builder &) = delete;

  Builder &plugin(std::unique_ptr<Facility> facility);
  Builder &setup(SetupHook hook);
  Builder &invokeHandler(CommandHandler handler);
  Builder &onWindowEvent(WindowEventHandler handler);

  // Registers the app's scheme, creates the Qt application (argc/argv must outlive
  // it) and runs every facility's setup in registration order. nullptr and `error`
  // set on failure.
  std::unique_ptr<App> build(int &argc, char **argv, AppContext context, QString *error);

 private:
  std::vector<std::unique_ptr<Facility>> facilities_;
  SetupHook setup_;
  CommandHandler handler_;
  WindowEventHandler windowEvents_;
};

class App final {
 public:
  ~App();
  App(const App &) = delete;
  App &operator=(const App &) = delete;

  // Creates the configured windows, runs the setup hook, then the event loop.
  // Ends the process; never returns.
  [[noreturn]] void run();

  [[nodiscard]] const AppContext &context() const { return context_; }
  [[nodiscard]] QApplication &qt() { return *qt_; }

  // The web-view window with this label, or nullptr.
  [[nodiscard]] Window *window(const QString &label) const;
  [[nodiscard]] WebviewWindow *webviewWindow(const QString &label) const;
  [[nodiscard]] std::vector<Window *> windows() const;

  // Runs `work` once the first window's page has finished its first load, loaded or not (at
  // the latest a few seconds after the start), or at once when that has happened: for start-up
  // work that the first screen does not need, so that it does not hold up the page's own start.
  void afterFirstPageLoad(std::function<void()> work);

  // Sends an event to every listener of every page.
  OpResult emitEvent(const QString &event, const QJsonValue &payload);

  // Ends the event loop and the process with this code.
  void exit(int code);

  // What an ending signal (SIGTERM, SIGINT, SIGHUP) does: the app's own way of
  // quitting, which ends the process itself. Without one, the signal ends the
  // event loop with code 0; a second signal always does.
  void setEndRequestHandler(std::function<void()> handler) { endRequest_ = std::move(handler); }

  // The primary monitor; nullopt when there is none.
  [[nodiscard]] std::optional<Monitor> primaryMonitor() const;

  template <typename T>
  [[nodiscard]] T *facility() const {
    for (const auto &f : facilities_) {
      if (auto *t = dynamic_cast<T *>(f.get())) return t;
    }
    return nullptr;
  }
  [[nodiscard]] Facility *facility(const QString &id) const;

  // Routes one call from a page: framework commands through the capability to
  // their facility, everything else to the application's command handler.
  void dispatch(CommandCall &call);

  // Window events from the platform's windows reach the listener here.
  void windowEvent(Window &window, WindowEvent &event);

  // The scripts every page receives before its own: the bridge, then facilities'.
  [[nodiscard]] QString pageScripts() const;

  // The document policy with this run's extra connect sources.
  [[nodiscard]] QString documentPolicy() const;
  void addConnectSource(const QString &source);

  // The URL of the app's own document at `path` ("index.html").
  [[nodiscard]] static QUrl appUrl(const QString &path);
  [[nodiscard]] static bool isAppUrl(const QUrl &url);

  // Framework built-ins (app, event, window, webview, path, image, menu, tray,
  // resources) may be answered by a handler installed here.
  using BuiltinHandler = std::function<bool(App &, const QString &facility, const QString &command, CommandCall &)>;
  void setBuiltinHandler(BuiltinHandler handler) { builtins_ = std::move(handler); }

 private:
  friend class Builder;
  App() = default;

  void createConfiguredWindow();
  void firstPageLoaded();
  void shutDown();
  // SIGTERM, SIGINT and SIGHUP go to the end-request handler, else end the
  // event loop with code 0.
  void endOnSignals();

  AppContext context_;
  std::unique_ptr<QApplication> qt_;
  std::vector<std::unique_ptr<Facility>> facilities_;
  SetupHook setup_;
  CommandHandler handler_;
  WindowEventHandler windowEvents_;
  BuiltinHandler builtins_;
  std::map<QString, WebviewWindow *> windows_;
  QStringList extraConnect_;
  bool firstPageLoaded_ = false;
  std::function<void()> endRequest_;
  bool endRequested_ = false;
  std::vector<std::function<void()>> afterFirstPageLoad_;
};

// The scheme the app's own documents are served under.
inline constexpr const char *kAppScheme = "app";
inline constexpr const char *kAppHost = "localhost";

}  // namespace brivan::platform
