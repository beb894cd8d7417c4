#include "src/platform/framework/platform_page.h"

#include "config/capability.h"
#include "src/platform/framework/platform_app.h"
#include "src/platform/framework/platform_facilities.h"
#include "src/platform/permissions/platform_permissions.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>

namespace brivan::platform {

AppPage::AppPage(App &app, QWebEngineProfile &profile, QObject *parent) : QWebEnginePage(&profile, parent), app_(app) {
  connect(this, &QWebEnginePage::featurePermissionRequested, this, &AppPage::answerPermission);
  connect(this, &QWebEnginePage::renderProcessTerminated, this, &AppPage::renderProcessEnded);
  clock_.start();
}

void AppPage::renderProcessEnded(RenderProcessTerminationStatus status, int exitCode) {
  (void)status;
  (void)exitCode;
  if (offering_) return;
  // The page is gone whatever the reason; the engine starts a new process for
  // the next load, once this signal has returned. The front end signs in again
  // from the token it stored.
  if (crashes_.ended(clock_.elapsed()) == PageCrashes::Action::Reload) {
    QTimer::singleShot(0, this, [this] {
      const QUrl at = url();
      load(App::isAppUrl(at) ? at : App::appUrl(QStringLiteral("index.html")));
    });
    return;
  }
  QTimer::singleShot(0, this, &AppPage::offerRestart);
}

void AppPage::offerRestart() {
  offering_ = true;
  QWebEngineView *view = QWebEngineView::forPage(this);
  QWidget *window = view ? view->window() : nullptr;
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Brivan"),
                  QStringLiteral("Brivan stopped working twice in a short time."), QMessageBox::NoButton, window);
  box.setInformativeText(QStringLiteral("Restart Brivan to go on."));
  QPushButton *restart = box.addButton(QStringLiteral("Restart"), QMessageBox::AcceptRole);
  QPushButton *quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
  box.setDefaultButton(restart);
  box.setEscapeButton(restart);
  box.exec();
  if (box.clickedButton() != quit && !arrangeRestart()) {
    // Without a restart the page is loaded once more rather than left black.
    offering_ = false;
    load(App::appUrl(QStringLiteral("index.html")));
    return;
  }
  app_.exit(0);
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
