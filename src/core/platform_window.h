#pragma once

#include "src/core/platform_types.h"

#include <QRectF>

namespace brivan::platform {

// Operations on one top-level window. Sizes are logical pixels. Each operation
// answers whether it succeeded; callers that ignore failures simply drop the result.
class Window {
 public:
  virtual ~Window() = default;

  [[nodiscard]] virtual QString label() const = 0;

  virtual OpResult show() = 0;
  virtual OpResult hide() = 0;
  virtual OpResult close() = 0;  // a close request: listeners may prevent it
  virtual OpResult minimize() = 0;
  virtual OpResult unminimize() = 0;
  virtual OpResult maximize() = 0;
  virtual OpResult unmaximize() = 0;
  virtual OpResult toggleMaximize() = 0;
  virtual OpResult center() = 0;
  virtual OpResult setFocus() = 0;
  virtual OpResult startDragging() = 0;
  virtual OpResult setSize(double width, double height) = 0;
  virtual OpResult setMinSize(double width, double height) = 0;
  virtual OpResult setResizable(bool resizable) = 0;
  virtual OpResult setDecorations(bool decorations) = 0;

  [[nodiscard]] virtual bool isMaximized() const = 0;
  [[nodiscard]] virtual bool isMinimized() const = 0;
  [[nodiscard]] virtual bool isVisible() const = 0;
  [[nodiscard]] virtual bool isFocused() const = 0;
  [[nodiscard]] virtual bool isDecorated() const = 0;
  [[nodiscard]] virtual bool isResizable() const = 0;
  [[nodiscard]] virtual QString title() const = 0;
  [[nodiscard]] virtual double scaleFactor() const = 0;
  // Logical geometry.
  [[nodiscard]] virtual QRectF innerGeometry() const = 0;
  [[nodiscard]] virtual QRectF outerGeometry() const = 0;
};

}  // namespace brivan::platform
