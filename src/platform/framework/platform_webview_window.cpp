#include "src/platform/framework/platform_webview_window.h"

#include "src/platform/framework/platform_app.h"
#include "src/platform/framework/platform_bridge.h"
#include "src/core/host_flags.h"
#include "src/core/window_edges.h"
#include "src/platform/framework/platform_page.h"
#include "src/platform/linux/compositing_linux.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace brivan::platform {

namespace {

// How often a window out of sight looks whether its capture has ended.
constexpr int kCaptureWatchMs = 1000;

// What an opaque window shows where the page draws nothing (while it loads): the
// page's own darkest background.
constexpr QRgb kOpaqueWindowColor = qRgb(10, 10, 15);

// Whether the desktop shows what lies under a window's transparent pixels. On X11
// that takes a compositing manager; without one the X server composites a
// translucent window into the screen itself on every frame, and its transparent
// pixels show nothing of the desktop anyway. Other window systems always composite.
bool desktopShowsTranslucency() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return true;
  auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
  if (!connection) return true;
  char *host = nullptr;
  int display = 0;
  int screen = 0;
  if (xcb_parse_display(nullptr, &host, &display, &screen)) std::free(host);
  return linux_desktop::compositingManagerRuns(connection, screen);
}

}  // namespace

WebviewWindow::WebviewWindow(App &app, const config::WindowConfig &config, QWebEngineProfile &profile)
    : app_(app), label_(config.label) {
  setWindowTitle(config.title);
  if (!app.context().defaultWindowIcon.isNull()) setWindowIcon(QPixmap::fromImage(app.context().defaultWindowIcon));
  setWindowFlag(Qt::FramelessWindowHint, !config.decorations);
  // A translucent window costs every frame of the page a clear of the whole
  // window's backing store and a composite of it in the window system: it is asked
  // for only where the desktop can show through it. With an opaque page the web
  // view is opaque too, and nothing is painted under it. A compositing manager
  // started later finds the window opaque, which the page, filling its window,
  // never shows.
  const bool translucent = config.transparent && desktopShowsTranslucency();
  if (translucent) setAttribute(Qt::WA_TranslucentBackground);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  view_ = new QWebEngineView(this);
  auto *page = new AppPage(app, profile, view_);
  if (config.transparent) page->setBackgroundColor(translucent ? QColor(Qt::transparent) : QColor(kOpaqueWindowColor));
  view_->setPage(page);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  layout->addWidget(view_);

  bridge_ = new PageBridge(app, *this, *page);
  auto *channel = new QWebChannel(page);
  channel->registerObject(QStringLiteral("brivan"), bridge_);
  page->setWebChannel(channel);

  QWebEngineScript script;
  script.setName(QStringLiteral("brivan-bridge"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(app.pageScripts().replace(QStringLiteral("%BRIVAN_WINDOW_LABEL%"), label_));
  page->scripts().insert(script);

  minSize_ = QSize(qRound(config.minWidth), qRound(config.minHeight));
  targetSize_ = QSize(qRound(config.width), qRound(config.height));
  resizable_ = config.resizable;
  applySizeConstraints();
  if (config.center) center();

  // While the window is out of sight with a capture running, the end of the
  // capture is looked for now and then, to hide the page then.
  captureWatch_ = new QTimer(this);
  captureWatch_->setInterval(kCaptureWatchMs);
  connect(captureWatch_, &QTimer::timeout, this, &WebviewWindow::updatePageVisibility);

  page->load(App::appUrl(config.url));
}

WebviewWindow::~WebviewWindow() { setEdgeCursor(std::nullopt); }

QWebEnginePage &WebviewWindow::page() const { return *view_->page(); }

void WebviewWindow::applySizeConstraints() {
  if (resizable_) {
    setMinimumSize(minSize_);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(targetSize_.expandedTo(minSize_));
  } else {
    // A fixed size is how the window system learns the window is not resizable;
    // the requested size wins over the minimum.
    setFixedSize(targetSize_);
  }
}

OpResult WebviewWindow::show() {
  QWidget::show();
  return std::nullopt;
}

OpResult WebviewWindow::hide() {
  QWidget::hide();
  return std::nullopt;
}

OpResult WebviewWindow::close() {
  QWidget::close();
  return std::nullopt;
}

OpResult WebviewWindow::minimize() {
  QWidget::showMinimized();
  return std::nullopt;
}

OpResult WebviewWindow::unminimize() {
  if (QWidget::isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  return std::nullopt;
}

OpResult WebviewWindow::maximize() {
  if (!QWidget::isVisible()) QWidget::show();
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  return std::nullopt;
}

OpResult WebviewWindow::unmaximize() {
  if (QWidget::isMaximized()) setWindowState(windowState() & ~Qt::WindowMaximized);
  return std::nullopt;
}

OpResult WebviewWindow::toggleMaximize() { return QWidget::isMaximized() ? unmaximize() : maximize(); }

OpResult WebviewWindow::center() {
  QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
  if (!s) return QStringLiteral("no monitor");
  const QRect area = s->availableGeometry();
  const QSize frame = frameGeometry().size().isValid() ? frameGeometry().size() : size();
  move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
  return std::nullopt;
}

OpResult WebviewWindow::setFocus() {
  raise();
  activateWindow();
  return std::nullopt;
}

OpResult WebviewWindow::startDragging() {
  QWindow *handle = windowHandle();
  if (!handle) return QStringLiteral("the window has no native handle yet");
  if (!handle->startSystemMove()) return QStringLiteral("the window system refused to move the window");
  return std::nullopt;
}

OpResult WebviewWindow::setSize(double width, double height) {
  if (width <= 0 || height <= 0) return QStringLiteral("invalid size");
  targetSize_ = QSize(qRound(width), qRound(height));
  if (QWidget::isMaximized()) setWindowState(windowState() & ~Qt::WindowMaximized);
  applySizeConstraints();
  return std::nullopt;
}

OpResult WebviewWindow::setMinSize(double width, double height) {
  minSize_ = QSize(qRound(qMax(0.0, width)), qRound(qMax(0.0, height)));
  if (resizable_) {
    setMinimumSize(minSize_);
  }
  return std::nullopt;
}

OpResult WebviewWindow::setResizable(bool resizable) {
  resizable_ = resizable;
  targetSize_ = size();
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  applySizeConstraints();
  return std::nullopt;
}

OpResult WebviewWindow::setDecorations(bool decorations) {
  if (decorations == isDecorated()) return std::nullopt;
  const bool wasVisible = QWidget::isVisible();
  setWindowFlag(Qt::FramelessWindowHint, !decorations);
  if (wasVisible) QWidget::show();
  return std::nullopt;
}

bool WebviewWindow::isMaximized() const { return QWidget::isMaximized(); }
bool WebviewWindow::isMinimized() const { return QWidget::isMinimized(); }
bool WebviewWindow::isVisible() const { return QWidget::isVisible(); }
bool WebviewWindow::isFocused() const { return QWidget::isActiveWindow(); }
bool WebviewWindow::isDecorated() const { return !(windowFlags() & Qt::FramelessWindowHint); }
QString WebviewWindow::title() const { return windowTitle(); }

double WebviewWindow::scaleFactor() const { return devicePixelRatioF(); }
QRectF WebviewWindow::innerGeometry() const { return QRectF(geometry()); }
QRectF WebviewWindow::outerGeometry() const { return QRectF(frameGeometry()); }

void WebviewWindow::closeEvent(QCloseEvent *event) {
  WindowEvent e{WindowEvent::Kind::CloseRequested};
  app_.windowEvent(*this, e);
  if (e.closePrevented) {
    event->ignore();
    return;
  }
  event->accept();
  WindowEvent destroyed{WindowEvent::Kind::Destroyed};
  app_.windowEvent(*this, destroyed);
}

void WebviewWindow::showEvent(QShowEvent *event) {
  // The native window exists from the first show on; its events come before the
  // web view's, so a press on an edge never reaches the page.
  if (!edgesWatched_ && windowHandle()) {
    windowHandle()->installEventFilter(this);
    edgesWatched_ = true;
  }
  QWidget::showEvent(event);
  WindowEvent e{WindowEvent::Kind::StateChanged};
  app_.windowEvent(*this, e);
}

bool WebviewWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == windowHandle() && handleEdgeEvent(event)) return true;
  return QWidget::eventFilter(watched, event);
}

bool WebviewWindow::handleEdgeEvent(QEvent *event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      break;
    case QEvent::Leave:
    case QEvent::Hide:
      setEdgeCursor(std::nullopt);
      return false;
    default:
      return false;
  }
  auto *mouse = static_cast<QMouseEvent *>(event);
  const bool offered = resizable_ && !isDecorated() &&
                       !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
  // While a button is held (a drag of the page, a selection) the shape stays the page's.
  const bool hovering = event->type() == QEvent::MouseMove && mouse->buttons() == Qt::NoButton;
  const QPointF at = mouse->position();
  const Qt::Edges edges = offered ? resizeEdgesAt(width(), height(), at.x(), at.y()) : Qt::Edges{};
  if (event->type() == QEvent::MouseMove) {
    if (hovering) setEdgeCursor(resizeCursorFor(edges));
    return false;
  }
  if (!edges || mouse->button() != Qt::LeftButton) return false;
  if (event->type() == QEvent::MouseButtonPress) {
    if (QWindow *handle = windowHandle()) (void)handle->startSystemResize(edges);
  }
  // The press (and a double press) on an edge is the window's, not the page's.
  return true;
}

void WebviewWindow::setEdgeCursor(std::optional<Qt::CursorShape> shape) {
  if (shape == edgeCursor_) return;
  // An override cursor wins over the shapes the page sets on the web view.
  if (!shape) {
    QGuiApplication::restoreOverrideCursor();
  } else if (edgeCursor_) {
    QGuiApplication::changeOverrideCursor(QCursor(*shape));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(*shape));
  }
  edgeCursor_ = shape;
}

void WebviewWindow::changeEvent(QEvent *event) {
  if (event->type() == QEvent::ActivationChange) {
    WindowEvent e{isActiveWindow() ? WindowEvent::Kind::Focused : WindowEvent::Kind::Blurred};
    app_.windowEvent(*this, e);
  }
  // The web view learns of a hidden window but not, on every window system, of a minimised
  // one: the page is told.
  if (event->type() == QEvent::WindowStateChange) {
    updatePageVisibility();
    WindowEvent e{WindowEvent::Kind::StateChanged};
    app_.windowEvent(*this, e);
  }
  QWidget::changeEvent(event);
}

void WebviewWindow::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  // The web view hides the page after this window has heard of it.
  QTimer::singleShot(0, this, &WebviewWindow::updatePageVisibility);
}

void WebviewWindow::updatePageVisibility() {
  const bool seen = QWidget::isVisible() && !QWidget::isMinimized();
  const bool capturing = capture_running.load();
  const bool visible = seen || capturing;
  if (page().isVisible() != visible) page().setVisible(visible);
  if (!seen && capturing) {
    if (!captureWatch_->isActive()) captureWatch_->start();
  } else {
    captureWatch_->stop();
  }
}

}  // namespace brivan::platform
