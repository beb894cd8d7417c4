/*
 * Reduces a platform::Window to one hook: the operations format their name and arguments into a
 * text and return whatever `operation` returns, while the queries answer with constants. A derived
 * class therefore implements a single method, and decides there both what to record and whether
 * the operation fails.
 */
#pragma once

// A main window for the native command tests and their fuzz target: every operation it is
// asked for goes to `operation` under its name, with its arguments ("setSize 800x600"), and
// it reports itself shown, focused, resizable and without decorations.

#include "src/core/platform_window.h"

#include <QRectF>
#include <QString>

namespace brivan::test {

class OperationWindow : public platform::Window {
 public:
  // The returned result goes back to the caller of the window method unchanged, so a text here
  // looks like a failure of that very operation.
  virtual platform::OpResult operation(const QString &op) = 0;

  QString label() const override { return QStringLiteral("main"); }
  platform::OpResult show() override { return operation(QStringLiteral("show")); }
  platform::OpResult hide() override { return operation(QStringLiteral("hide")); }
  platform::OpResult close() override { return operation(QStringLiteral("close")); }
  platform::OpResult minimize() override { return operation(QStringLiteral("minimize")); }
  platform::OpResult unminimize() override { return operation(QStringLiteral("unminimize")); }
  platform::OpResult maximize() override { return operation(QStringLiteral("maximize")); }
  platform::OpResult unmaximize() override { return operation(QStringLiteral("unmaximize")); }
  platform::OpResult toggleMaximize() override { return operation(QStringLiteral("toggleMaximize")); }
  platform::OpResult center() override { return operation(QStringLiteral("center")); }
  platform::OpResult setFocus() override { return operation(QStringLiteral("setFocus")); }
  platform::OpResult startDragging() override { return operation(QStringLiteral("startDragging")); }
  // Numbers use QString's default format with six significant digits and no trailing zeros: 1024.5
  // stays `1024.5` and 600.0 becomes `600`. Larger values can come out rounded or with an
  // exponent, so expected texts must follow that format.
  platform::OpResult setSize(double w, double h) override {
    return operation(QStringLiteral("setSize %1x%2").arg(w).arg(h));
  }
  platform::OpResult setMinSize(double w, double h) override {
    return operation(QStringLiteral("setMinSize %1x%2").arg(w).arg(h));
  }
  // The flag is written as 1 or 0, not as a word.
  platform::OpResult setResizable(bool r) override { return operation(QStringLiteral("setResizable %1").arg(r)); }
  platform::OpResult setDecorations(bool d) override { return operation(QStringLiteral("setDecorations %1").arg(d)); }
  // The state queries do not follow the operations: after maximize() this still returns false.
  // Code that branches on the window's state sees the same answers throughout.
  bool isMaximized() const override { return false; }
  bool isMinimized() const override { return false; }
  bool isVisible() const override { return true; }
  bool isFocused() const override { return true; }
  bool isDecorated() const override { return false; }
  bool isResizable() const override { return true; }
  QString title() const override { return QStringLiteral("Brivan"); }
  double scaleFactor() const override { return 1; }
  QRectF innerGeometry() const override { return {}; }
  QRectF outerGeometry() const override { return {}; }
};

}  // namespace brivan::test
