#include "src/core/window_edges.h"

namespace brivan {

Qt::Edges resizeEdgesAt(double width, double height, double x, double y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  const bool left = x < kResizeBorder;
  const bool right = x >= width - kResizeBorder;
  const bool top = y < kResizeBorder;
  const bool bottom = y >= height - kResizeBorder;
  if (!left && !right && !top && !bottom) return {};
  // Along an edge, the last stretch before a corner takes the corner too.
  const bool nearLeft = x < kResizeCornerSpan;
  const bool nearRight = x >= width - kResizeCornerSpan;
  const bool nearTop = y < kResizeCornerSpan;
  const bool nearBottom = y >= height - kResizeCornerSpan;
  Qt::Edges edges;
  if (left || ((top || bottom) && nearLeft)) edges |= Qt::LeftEdge;
  if (right || ((top || bottom) && nearRight)) edges |= Qt::RightEdge;
  if (top || ((left || right) && nearTop)) edges |= Qt::TopEdge;
  if (bottom || ((left || right) && nearBottom)) edges |= Qt::BottomEdge;
  // A window narrower than two borders resizes from the side the press is nearer.
  if ((edges & Qt::LeftEdge) && (edges & Qt::RightEdge)) edges &= x < width / 2 ? ~Qt::RightEdge : ~Qt::LeftEdge;
  if ((edges & Qt::TopEdge) && (edges & Qt::BottomEdge)) edges &= y < height / 2 ? ~Qt::BottomEdge : ~Qt::TopEdge;
  return edges;
}

std::optional<Qt::CursorShape> resizeCursorFor(Qt::Edges edges) {
  const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical) {
    // Top left and bottom right lie on the falling diagonal.
    const bool falling = edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge);
    return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  if (horizontal) return Qt::SizeHorCursor;
  if (vertical) return Qt::SizeVerCursor;
  return std::nullopt;
}

}  // namespace brivan
