#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// Exact area coverage of closed outlines over a small pixel window, by signed-area accumulation:
// every edge adds the area it covers to the cells of its rows, and a running sum along each row
// gives the winding coverage. Outlines that overlap with the same orientation unite (the coverage is
// clamped to 1), outlines of opposite orientation cut holes, and pieces that share an edge meet
// without a seam. Coordinates are pixels of the window, y pointing down.
class CoverageAccumulator {
 public:
  // Starts a new shape over a window of width x height pixels (both at least 1).
  void Begin(int width, int height);
  // Adds one closed outline (the last point joins the first).
  void AddContour(std::span<const Vector2> points);
  // The coverage of one row of the window, 0..255 per pixel; resets that row for the next shape.
  // Returns the first and one past the last column with any coverage (equal when none).
  std::pair<int, int> TakeRow(int row, std::uint8_t* coverage);

  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void AddLine(Vector2 a, Vector2 b);
  void AddClippedLine(Vector2 a, Vector2 b);

  int width_ = 0;
  int height_ = 0;
  std::vector<float> cells_;  // (width + 2) per row: edges write one cell past the window
};

}  // namespace engine
