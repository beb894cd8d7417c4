#include "src/platform/framework/platform_page.h"

#include "config/capability.h"
#include "src/platform/framework/platform_app.h"
#include "src/platform/permissions/platform_permissions.h"

#include <QDesktopServices>
#include <QTimer>

namespace brivan::platform {

AppPage::AppPage(App &app, QWebEngineProfile &profile, QObject *parent) : QWebEnginePage(&profile, parent), app_(app) {
  connect(this, &QWebEnginePage::featurePermissionRequested, this, &AppPage::answerPermission);
}

namespace {

PagePermission permissionOf(QWebEnginePage::Feature feature) {
  switch (feature) {
    case QWebEnginePage::MediaAudioCapture:
      return PagePermission::Microphone;
    case QWebEnginePage::MediaVideoCapture:
      return PagePermission::Camera;
    case QWebEnginePage::MediaAudioVideoCapture:
      return PagePermission::MicrophoneAndCamera;
    case QWebEnginePage::DesktopVideoCapture:
      return PagePermission::Screen;
    case QWebEnginePage::DesktopAudioVideoCapture:
      return PagePermission::ScreenWithAudio;
    default:
      return PagePermission::Other;
  }
}

}  // namespace

void AppPage::answerPermission(const QUrl &securityOrigin, Feature feature) {
  const bool granted = grantsPagePermission(securityOrigin, App::appUrl(QString()), permissionOf(feature));
  setFeaturePermission(securityOrigin, feature, granted ? PermissionGrantedByUser : PermissionDeniedByUser);
}

bool AppPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) {
  if (App::isAppUrl(url)) return true;
  if (!isMainFrame) return url.scheme() == QLatin1String("about");
  // A link the user followed out of the app opens in the system browser.
  if (type == NavigationTypeLinkClicked && config::openerScopeAllows(url.toString(QUrl::FullyEncoded))) {
    QDesktopServices::openUrl(url);
  }
  return false;
}

namespace {

// Stands in for a window the page asked for, only to learn its address: the
// first navigation is taken out of the app (when the opener's scope allows
// it) and the page goes away at once.
class NewWindowCatcher final : public QWebEnginePage {
 public:
  explicit NewWindowCatcher(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent) {
    // Nothing is ever shown in it; a request that never navigates ends too.
    QTimer::singleShot(5000, this, &QObject::deleteLater);
  }

 protected:
  bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame || done_) return false;
    done_ = true;
    if (config::openerScopeAllows(url.toString(QUrl::FullyEncoded))) QDesktopServices::openUrl(url);
    deleteLater();
    return false;
  }

 private:
  bool done_ = false;
};

}  // namespace

QWebEnginePage *AppPage::createWindow(WebWindowType type) {
  (void)type;
  return new NewWindowCatcher(profile(), this);
}

void AppPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString &message, int line,
                                       const QString &source) {
  // The host writes no log; the page's console stays inside the page.
  (void)level;
  (void)message;
  (void)line;
  (void)source;
}

}  // namespace brivan::platform
