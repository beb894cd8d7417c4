#include "src/platform/framework/platform_app.h"

#include "src/platform/downloads/platform_downloads.h"
#include "src/platform/framework/platform_bridge.h"
#include "src/platform/framework/platform_engine_flags.h"
#include "src/platform/framework/platform_scheme.h"
#include "src/platform/framework/platform_webview_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

#include <QSocketNotifier>

#include <sys/socket.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace brivan::platform {

QString unsupportedCommandText(const QString &key) {
  return QStringLiteral("%1 is not available on this platform").arg(key);
}

void Facility::handle(const QString &command, CommandCall &call) {
  call.reject(unsupportedCommandText(QStringLiteral("plugin:%1|%2").arg(id(), command)));
}

namespace {

// The longest the start-up work left for after the first page load waits for it.
constexpr int kFirstPageLoadWaitMs = 5000;

// Without a GPU the scene graph would run on a software OpenGL stack that costs
// tens of megabytes for nothing; its own software renderer draws the same page.
// The window system's OpenGL integration then has nothing to serve either, and
// loading it (the software rasteriser and its compiler) is most of what the Qt
// application costs to start: it is left out too. Drawn in software, the page
// keeps the engine's smaller caches and tiles, which draw the same pixels.
void preferSoftwareRenderingWithoutGpu() {
#ifdef Q_OS_LINUX
  const QDir dri(QStringLiteral("/dev/dri"));
  if (dri.exists() && !dri.entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty()) return;
  if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
  if (qgetenv("QT_QUICK_BACKEND") != "software") return;
  if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
          withEngineSwitch(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--enable-low-end-device-mode"));
#endif
}

// The engine plays sound from a process of its own, which costs the app tens of
// megabytes from the first click sound on; inside the main process the same
// sound costs a thread.
void keepAudioInTheMainProcess() {
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", withDisabledEngineFeature(flags, "AudioServiceOutOfProcess"));
}

// The engine forks its child processes from two zygotes, one of them for the
// processes that run without the sandbox. Here the network, storage, sound and
// drawing work run inside the main process, so that zygote would stand by for
// nothing at the cost of a process image of its own (about 15 MB) and of the
// time to start it before the first page; a helper that still runs unsandboxed
// is started directly.
void skipUnsandboxedZygote() {
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
          withEngineSwitch(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), "--no-unsandboxed-zygote"));
}

// Every engine thread that allocates would get a heap of its own from the C
// library, most of it held empty; two are enough for a window and its page.
// The engine's child processes read the variable when they start.
void limitHeapArenas() {
#ifdef __GLIBC__
  if (!qEnvironmentVariableIsSet("MALLOC_ARENA_MAX")) qputenv("MALLOC_ARENA_MAX", "2");
  if (const int arenas = qEnvironmentVariableIntValue("MALLOC_ARENA_MAX"); arenas > 0) mallopt(M_ARENA_MAX, arenas);
#endif
}

// The write end of the pipe that carries an ending signal into the event loop.
int signalPipeWrite = -1;

void onEndingSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // Nothing else is safe inside a signal handler; a full pipe already has a byte waiting.
  [[maybe_unused]] const ssize_t n = ::write(signalPipeWrite, &byte, 1);
  errno = saved;
}

}  // namespace

// --- Builder ---------------------------------------------------------------

Builder::Builder() = default;
Builder::~Builder() = default;

Builder &Builder::plugin(std::unique_ptr<Facility> facility) {
  facilities_.push_back(std::move(facility));
  return *this;
}

Builder &Builder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

Builder &Builder::invokeHandler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

Builder &Builder::onWindowEvent(WindowEventHandler handler) {
  windowEvents_ = std::move(handler);
  return *this;
}

std::unique_ptr<App> Builder::build(int &argc, char **argv, AppContext context, QString *error) {
  if (!context.config || !context.assets) {
    if (error) *error = QStringLiteral("the application context is incomplete");
    return nullptr;
  }
  // The scheme must be known before the Qt application exists. Its documents
  // keep their content security policy: the policy is never switched off.
  QWebEngineUrlScheme scheme(kAppScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalAccessAllowed |
                  QWebEngineUrlScheme::CorsEnabled);
  QWebEngineUrlScheme::registerScheme(scheme);

  preferSoftwareRenderingWithoutGpu();
  keepAudioInTheMainProcess();
  skipUnsandboxedZygote();
  limitHeapArenas();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QCoreApplication::setApplicationName(QString::fromUtf8(config::kProductName));
  QCoreApplication::setApplicationVersion(QString::fromUtf8(config::kVersion));
  QGuiApplication::setDesktopFileName(QStringLiteral("brivan"));

  std::unique_ptr<App> app(new App());
  app->context_ = std::move(context);
  app->qt_ = std::make_unique<QApplication>(argc, argv);
  // Closing the window hides it to the tray; the process ends only when asked to.
  QApplication::setQuitOnLastWindowClosed(false);
  app->facilities_ = std::move(facilities_);
  app->setup_ = std::move(setup_);
  app->handler_ = std::move(handler_);
  app->windowEvents_ = std::move(windowEvents_);
  for (const auto &facility : app->facilities_) facility->setup(*app);
  app->endOnSignals();
  return app;
}

// --- App -------------------------------------------------------------------

App::~App() {
  shutDown();
}

void App::endOnSignals() {
  // A logout, a shutdown or Ctrl+C ends the app the way "Quit" does (through
  // the end-request handler, when one is set), so that the pages take their
  // leave, the tray icon goes, captures stop and the web profile writes what
  // the page stored. A second signal while that runs ends the app at once.
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0) return;
  signalPipeWrite = fds[1];
  auto *notifier = new QSocketNotifier(fds[0], QSocketNotifier::Read, qt_.get());
  QObject::connect(notifier, &QSocketNotifier::activated, qt_.get(), [this, fd = fds[0]] {
    char bytes[16];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
    if (endRequest_ && !endRequested_) {
      endRequested_ = true;
      endRequest_();
      return;
    }
    exit(0);
  });
  struct sigaction action {};
  action.sa_handler = &onEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

void App::shutDown() {
  // Pages go before their profile, the profile before the Qt application, so
  // that the web engine writes its storage out before the process ends.
  for (auto &[label, window] : windows_) delete window;
  windows_.clear();
  facilities_.clear();
  qt_.reset();
}

void App::run() {
  QTimer::singleShot(0, qt_.get(), [this] {
    createConfiguredWindow();
    if (setup_) {
      if (const OpResult failure = setup_(*this)) {
        std::fprintf(stderr, "Failed to setup app: %s\n", qPrintable(*failure));
        std::fflush(stderr);
        std::_Exit(101);
      }
    }
    // A turn of the loop later, so that the page's first requests, which this
    // thread answers, go ahead of it.
    QTimer::singleShot(0, qt_.get(), [this] {
      for (const auto &facility : facilities_) facility->started(*this);
    });
  });
  const int code = qt_->exec();
  shutDown();
  std::exit(code);
}

void App::createConfiguredWindow() {
  auto *profile = new QWebEngineProfile(QStringLiteral("brivan"), qt_.get());
  // The engine's own user agent keeps naming the engine and its version, which the
  // media library reads to pick how it drives WebRTC; the product token follows it.
  profile->setHttpUserAgent(profile->httpUserAgent() + QLatin1Char(' ') + context_.config->window.userAgent);
  profile->installUrlSchemeHandler(kAppScheme, new AppSchemeHandler(
                                                   *context_.assets, [this] { return documentPolicy(); }, profile));
  acceptPageDownloads(*profile);
  auto *window = new WebviewWindow(*this, context_.config->window, *profile);
  windows_[window->label()] = window;
  if (context_.config->window.visible) window->show();
  QObject::connect(
      &window->page(), &QWebEnginePage::loadFinished, qt_.get(), [this] { firstPageLoaded(); },
      Qt::SingleShotConnection);
  QTimer::singleShot(kFirstPageLoadWaitMs, qt_.get(), [this] { firstPageLoaded(); });
}

void App::afterFirstPageLoad(std::function<void()> work) {
  if (firstPageLoaded_) {
    work();
    return;
  }
  afterFirstPageLoad_.push_back(std::move(work));
}

void App::firstPageLoaded() {
  if (firstPageLoaded_) return;
  firstPageLoaded_ = true;
  const std::vector<std::function<void()>> work = std::move(afterFirstPageLoad_);
  afterFirstPageLoad_.clear();
  for (const auto &step : work) step();
}

Window *App::window(const QString &label) const {
  return webviewWindow(label);
}

WebviewWindow *App::webviewWindow(const QString &label) const {
  const auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<Window *> App::windows() const {
  std::vector<Window *> out;
  for (const auto &[label, window] : windows_) out.push_back(window);
  return out;
}

Facility *App::facility(const QString &id) const {
  for (const auto &f : facilities_) {
    if (f->id() == id) return f.get();
  }
  return nullptr;
}

OpResult App::emitEvent(const QString &event, const QJsonValue &payload) {
  for (const auto &[label, window] : windows_) window->bridge().sendEvent(event, payload);
  return std::nullopt;
}

void App::exit(int code) {
  qt_->exit(code);
}

std::optional<Monitor> App::primaryMonitor() const {
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  const double scale = screen->devicePixelRatio();
  const QSize logical = screen->geometry().size();
  return Monitor{static_cast<quint32>(qRound(logical.width() * scale)),
                 static_cast<quint32>(qRound(logical.height() * scale)), scale};
}

void App::dispatch(CommandCall &call) {
  const bool appDocument = isAppUrl(call.pageUrl);
  const QString label = call.window ? call.window->label() : QString();
  const auto denied = [&call] { call.reject(QStringLiteral("Command %1 not allowed by ACL").arg(call.name)); };

  if (call.name.startsWith(QLatin1String("plugin:"))) {
    if (!context_.capability || !context_.capability(call.name, label, appDocument)) return denied();
    const QString rest = call.name.mid(7);
    const qsizetype bar = rest.indexOf(QLatin1Char('|'));
    const QString facilityId = rest.left(bar);
    const QString command = rest.mid(bar + 1);
    if (builtins_ && builtins_(*this, facilityId, command, call)) return;
    if (Facility *f = facility(facilityId)) return f->handle(command, call);
    return call.reject(unsupportedCommandText(call.name));
  }
  // The app's own commands answer only its own documents in its own window.
  if (!appDocument || label != QLatin1String("main")) return denied();
  if (!handler_ || !handler_(*this, call)) call.reject(QStringLiteral("Command %1 not found").arg(call.name));
}

void App::windowEvent(Window &window, WindowEvent &event) {
  if (windowEvents_) windowEvents_(*this, window, event);
  if (event.kind == WindowEvent::Kind::Destroyed) {
    // The last window gone ends the application (a close during an update).
    auto it = windows_.find(window.label());
    if (it != windows_.end()) {
      it->second->deleteLater();
      windows_.erase(it);
    }
    if (windows_.empty()) exit(0);
  }
}

QString App::pageScripts() const {
  QString out;
  for (const char *resource : {":/qtwebchannel/qwebchannel.js", ":/brivan/bridge.js"}) {
    QFile f(QString::fromLatin1(resource));
    if (f.open(QIODevice::ReadOnly)) out += QString::fromUtf8(f.readAll()) + QLatin1Char('\n');
  }
  for (const auto &facility : facilities_) {
    const QString script = facility->pageScript();
    if (!script.isEmpty()) out += script + QLatin1Char('\n');
  }
  return out;
}

QString App::documentPolicy() const {
  return config::buildContentSecurityPolicy(context_.config->hosts, scriptHashes(*context_.assets), extraConnect_);
}

void App::addConnectSource(const QString &source) {
  if (!extraConnect_.contains(source)) extraConnect_ << source;
}

QUrl App::appUrl(const QString &path) {
  return QUrl(QStringLiteral("%1://%2/%3").arg(QLatin1String(kAppScheme), QLatin1String(kAppHost), path));
}

bool App::isAppUrl(const QUrl &url) {
  return url.scheme() == QLatin1String(kAppScheme) && url.host() == QLatin1String(kAppHost);
}

}  // namespace brivan::platform
