#pragma once

#include "src/core/page_crashes.h"

#include <QElapsedTimer>
#include <QWebEnginePage>

namespace brivan::platform {

class App;

// The page of the app's window: it stays on the app's own documents. Other
// top-level navigations go to the system browser through the opener (when its
// scope allows the address) and new windows are never created. Microphone,
// camera and screen capture are granted to the app's own documents only.
// When the process behind it ends (a crash, out of memory, killed) the page
// loads again; when that keeps happening, the user is offered a restart.
class AppPage final : public QWebEnginePage {
  Q_OBJECT

 public:
  AppPage(App &app, QWebEngineProfile &profile, QObject *parent);

 protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage *createWindow(WebWindowType type) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                const QString &source) override;

 private:
  void answerPermission(const QUrl &securityOrigin, Feature feature);
  void renderProcessEnded(RenderProcessTerminationStatus status, int exitCode);
  void offerRestart();

  App &app_;
  QElapsedTimer clock_;
  PageCrashes crashes_;
  bool offering_ = false;
};

}  // namespace brivan::platform
