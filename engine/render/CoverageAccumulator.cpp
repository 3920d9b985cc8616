#include "engine/render/CoverageAccumulator.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CoverageAccumulator::Begin(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  std::size_t cells = static_cast<std::size_t>(width_ + 2) * static_cast<std::size_t>(height_);
  // Rows are reset as they are taken, so only a bigger window needs fresh cells.
  if (cells_.size() < cells) cells_.assign(cells, 0.0f);
}

void CoverageAccumulator::AddContour(std::span<const Vector2> points) {
  if (points.size() < 3) return;
  for (std::size_t i = 0; i < points.size(); ++i) AddClippedLine(points[i], points[(i + 1) % points.size()]);
}

void CoverageAccumulator::AddClippedLine(Vector2 a, Vector2 b) {
  if (!(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))) return;
  // Parts left of the window count as an edge on its left side (they cover every pixel to their
  // right); parts right of it touch no pixel that is read. So each line is cut at both sides and the
  // outer pieces are pressed onto them.
  auto w = static_cast<float>(width_);
  // The parameters along the line where it crosses the window's sides, in order.
  float t1 = 2, t2 = 2;
  if (a.x != b.x) {
    float ta = (0 - a.x) / (b.x - a.x), tb = (w - a.x) / (b.x - a.x);
    if (ta > tb) std::swap(ta, tb);
    if (ta > 0 && ta < 1) t1 = ta;
    if (tb > 0 && tb < 1) (t1 == 2 ? t1 : t2) = tb;
  }
  Vector2 from = a;
  for (float t : {t1, t2, 1.0f}) {
    if (t > 1) continue;
    Vector2 to = t >= 1 ? b : Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    AddLine({std::clamp(from.x, 0.0f, w), from.y}, {std::clamp(to.x, 0.0f, w), to.y});
    from = to;
  }
}

void CoverageAccumulator::AddLine(Vector2 a, Vector2 b) {
  if (a.y == b.y) return;
  float dir = 1;
  if (a.y > b.y) {
    std::swap(a, b);
    dir = -1;
  }
  float dxdy = (b.x - a.x) / (b.y - a.y);
  int yStart = std::max(0, static_cast<int>(std::floor(a.y)));
  int yEnd = std::min(height_, static_cast<int>(std::ceil(b.y)));
  if (yStart >= yEnd) return;
  auto w = static_cast<float>(width_);
  float x = std::clamp(a.x + (std::max(a.y, static_cast<float>(yStart)) - a.y) * dxdy, 0.0f, w);
  std::size_t stride = static_cast<std::size_t>(width_ + 2);
  for (int y = yStart; y < yEnd; ++y) {
    float top = std::max(static_cast<float>(y), a.y);
    float bottom = std::min(static_cast<float>(y + 1), b.y);
    float dy = bottom - top;
    if (dy <= 0) continue;
    float xNext = std::clamp(x + dxdy * dy, 0.0f, w);
    float d = dy * dir;
    float* row = &cells_[static_cast<std::size_t>(y) * stride];
    float lo = std::min(x, xNext), hi = std::max(x, xNext);
    int ilo = static_cast<int>(std::floor(lo));
    int ihi = static_cast<int>(std::ceil(hi));
    auto cell = [&](int i) -> float& { return row[static_cast<std::size_t>(i)]; };
    if (ihi <= ilo + 1) {
      // The edge stays within one column: it splits its area between that cell and the next.
      float mid = 0.5f * (x + xNext) - static_cast<float>(ilo);
      cell(ilo) += d * (1 - mid);
      cell(ilo + 1) += d * mid;
    } else {
      float s = 1 / (hi - lo);
      float f0 = lo - static_cast<float>(ilo);
      float a0 = 0.5f * s * (1 - f0) * (1 - f0);
      float f1 = hi - static_cast<float>(ihi) + 1;
      float am = 0.5f * s * f1 * f1;
      cell(ilo) += d * a0;
      if (ihi == ilo + 2) {
        cell(ilo + 1) += d * (1 - a0 - am);
      } else {
        float a1 = s * (1.5f - f0);
        cell(ilo + 1) += d * (a1 - a0);
        for (int i = ilo + 2; i < ihi - 1; ++i) cell(i) += d * s;
        float a2 = a1 + static_cast<float>(ihi - ilo - 3) * s;
        cell(ihi - 1) += d * (1 - a2 - am);
      }
      cell(ihi) += d * am;
    }
    x = xNext;
  }
}

std::pair<int, int> CoverageAccumulator::TakeRow(int row, std::uint8_t* coverage) {
  float* cells = &cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_ + 2)];
  float sum = 0;
  int first = width_, last = 0;
  for (int x = 0; x < width_; ++x) {
    sum += cells[x];
    cells[x] = 0;
    float c = std::fabs(sum);
    // c is never negative, so adding a half and truncating rounds to nearest, without lround's call
    // in this per-pixel loop; the golden images pin the result.
    // NOLINTNEXTLINE(bugprone-incorrect-roundings)
    auto v = static_cast<std::uint8_t>(c >= 1 ? 255 : static_cast<int>(c * 255 + 0.5f));
    coverage[x] = v;
    if (v) {
      first = std::min(first, x);
      last = x + 1;
    }
  }
  cells[width_] = 0;
  cells[width_ + 1] = 0;
  return first < last ? std::pair{first, last} : std::pair{0, 0};
}

}  // namespace engine
