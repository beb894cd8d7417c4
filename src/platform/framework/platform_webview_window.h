#pragma once

#include "config/app_config.h"
#include "src/core/platform_window.h"

#include <QWidget>

#include <optional>

class QTimer;
class QWebEngineView;
class QWebEnginePage;
class QWebEngineProfile;

namespace brivan::platform {

class App;
class PageBridge;

// The one top-level window: a frameless widget holding the web view.
class WebviewWindow final : public QWidget, public Window {
  Q_OBJECT

 public:
  WebviewWindow(App &app, const config::WindowConfig &config, QWebEngineProfile &profile);
  ~WebviewWindow() override;

  [[nodiscard]] QString label() const override { return label_; }
  [[nodiscard]] QWebEngineView &view() const { return *view_; }
  [[nodiscard]] QWebEnginePage &page() const;
  [[nodiscard]] PageBridge &bridge() const { return *bridge_; }

  OpResult show() override;
  OpResult hide() override;
  OpResult close() override;
  OpResult minimize() override;
  OpResult unminimize() override;
  OpResult maximize() override;
  OpResult unmaximize() override;
  OpResult toggleMaximize() override;
  OpResult center() override;
  OpResult setFocus() override;
  OpResult startDragging() override;
  OpResult setSize(double width, double height) override;
  OpResult setMinSize(double width, double height) override;
  OpResult setResizable(bool resizable) override;
  OpResult setDecorations(bool decorations) override;

  [[nodiscard]] bool isMaximized() const override;
  [[nodiscard]] bool isMinimized() const override;
  [[nodiscard]] bool isVisible() const override;
  [[nodiscard]] bool isFocused() const override;
  [[nodiscard]] bool isDecorated() const override;
  [[nodiscard]] bool isResizable() const override { return resizable_; }
  [[nodiscard]] QString title() const override;
  [[nodiscard]] double scaleFactor() const override;
  [[nodiscard]] QRectF innerGeometry() const override;
  [[nodiscard]] QRectF outerGeometry() const override;

 protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void hideEvent(QHideEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void applySizeConstraints();
  // Without a system frame the window offers its own edges for resizing: the
  // pointer takes a resize shape over them and a press there hands the resize
  // to the window system. Answers whether the event was taken.
  bool handleEdgeEvent(QEvent *event);
  void setEdgeCursor(std::optional<Qt::CursorShape> shape);
  // Tells the page whether it is seen. Out of sight it is hidden, so that it
  // draws nothing nobody sees; but a running capture is drawn by the page
  // into the share, which the engine would slow down in a hidden page, so the
  // page stays visible until the capture ends.
  void updatePageVisibility();

  App &app_;
  QString label_;
  QWebEngineView *view_ = nullptr;
  PageBridge *bridge_ = nullptr;
  QSize minSize_;
  QSize targetSize_;
  bool resizable_ = true;
  bool edgesWatched_ = false;
  std::optional<Qt::CursorShape> edgeCursor_;
  QTimer *captureWatch_ = nullptr;
};

}  // namespace brivan::platform
