/*
 * Checks which window edges a pointer position would resize, and which cursor shape belongs to
 * those edges. Both tests run over tables, and a failing row reports its name or its edge bits.
 */
#include "src/core/window_edges.h"

#include <gtest/gtest.h>

namespace {

struct EdgeCase {
  const char *name;
  double x;
  double y;
  Qt::Edges expected;
};

}  // namespace

// Positions count from 0, so x = 1439 is the last column and y = 810 already lies below the
// window. The rows pin the border's depth: y = 806, four from the bottom, is an edge, while x = 5
// is interior. Corners reach further along a border: at y = 809, x = 1430 still adds the right
// edge, but at y = 0, x = 1420 does not.
TEST(ResizeEdges, AlongTheBorderOfA1440By810Window) {
  const EdgeCase cases[] = {
      {"interior", 700, 400, {}},
      {"just inside the border", 5, 400, {}},
      {"left edge", 0, 400, Qt::LeftEdge},
      {"right edge", 1439, 400, Qt::RightEdge},
      {"top edge", 700, 2, Qt::TopEdge},
      {"bottom edge", 700, 806, Qt::BottomEdge},
      {"bottom right corner", 1438, 808, Qt::RightEdge | Qt::BottomEdge},
      {"top left corner", 0, 0, Qt::LeftEdge | Qt::TopEdge},
      {"bottom edge near the right corner", 1430, 809, Qt::RightEdge | Qt::BottomEdge},
      {"right edge near the top corner", 1437, 10, Qt::RightEdge | Qt::TopEdge},
      {"top edge past the corner's stretch", 1420, 0, Qt::TopEdge},
      {"left of the window", -1, 400, {}},
      {"below the window", 700, 810, {}},
  };
  for (const auto &c : cases) EXPECT_EQ(brivan::resizeEdgesAt(1440, 810, c.x, c.y), c.expected) << c.name;
}

// With a width of 8, x = 2 is 2 from the left and 6 from the right; x = 6 is the reverse. Half the
// height keeps corners out of it.
TEST(ResizeEdges, AWindowNarrowerThanTwoBordersTakesTheNearerSide) {
  EXPECT_EQ(brivan::resizeEdgesAt(8, 600, 2, 300), Qt::Edges(Qt::LeftEdge));
  EXPECT_EQ(brivan::resizeEdgesAt(8, 600, 6, 300), Qt::Edges(Qt::RightEdge));
}

// Opposite corners share a diagonal, and no edges means no resize cursor at all.
TEST(ResizeCursor, MatchesTheEdges) {
  const std::pair<Qt::Edges, std::optional<Qt::CursorShape>> cases[] = {
      {{}, std::nullopt},
      {Qt::LeftEdge, Qt::SizeHorCursor},
      {Qt::RightEdge, Qt::SizeHorCursor},
      {Qt::TopEdge, Qt::SizeVerCursor},
      {Qt::BottomEdge, Qt::SizeVerCursor},
      {Qt::LeftEdge | Qt::TopEdge, Qt::SizeFDiagCursor},
      {Qt::RightEdge | Qt::BottomEdge, Qt::SizeFDiagCursor},
      {Qt::RightEdge | Qt::TopEdge, Qt::SizeBDiagCursor},
      {Qt::LeftEdge | Qt::BottomEdge, Qt::SizeBDiagCursor},
  };
  for (const auto &[edges, cursor] : cases) EXPECT_EQ(brivan::resizeCursorFor(edges), cursor) << edges.toInt();
}
