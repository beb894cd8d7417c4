#pragma once

#include <Qt>

#include <optional>

namespace brivan {

// How close to an edge, in logical pixels, a press resizes a frameless window
// instead of reaching the page, and how far along an edge its corner reaches.
inline constexpr double kResizeBorder = 5;
inline constexpr double kResizeCornerSpan = 14;

// The edges a press at (x, y) inside a window of `width` x `height` resizes:
// none in the interior or outside the window. Near a corner both edges.
Qt::Edges resizeEdgesAt(double width, double height, double x, double y);

// The pointer's shape over `edges`; none where nothing resizes.
std::optional<Qt::CursorShape> resizeCursorFor(Qt::Edges edges);

}  // namespace brivan
