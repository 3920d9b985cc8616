/*
 * Measures and places children in a grid of equal cells. The horizontal input pass reports a width
 * from a column count, the vertical one a height from a row count, and the vertical layout pass
 * then positions the children on both axes. With the flexible constraint the counts come from the
 * group's current rect, so its width must be settled before the vertical input is calculated and
 * its height before the children are placed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Rounds up: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

}  // namespace

int GridLayoutGroup::FittingCells(int axis) const {
  RectTransform* rect = Rect();
  float cell = axis == 0 ? fields.cellSize.x : fields.cellSize.y;
  float spacing = axis == 0 ? fields.spacing.x : fields.spacing.y;
  float size = rect ? (axis == 0 ? rect->GetRect().width : rect->GetRect().height) : 0;
  float padding = axis == 0 ? groupFields.padding.Horizontal() : groupFields.padding.Vertical();
  // Cells of no size fit without end; the child count bounds the grid then.
  if (!(cell + spacing > 0)) return 1 << 20;
  // n cells have n - 1 gaps, so one spacing is added to the room before dividing: width 320 with
  // cells of 100 and spacing 10 gives 330 / 110 = 3. The small constant keeps an exact fit from
  // rounding down to one cell fewer.
  float fit = std::floor((size - padding + spacing + 0.001f) / (cell + spacing));
  // Written as a negation so that NaN also ends up as one cell.
  if (!(fit >= 1)) return 1;
  // The limit is tested before the cast, since converting a float beyond int's range is undefined.
  return fit > static_cast<float>(1 << 20) ? 1 << 20 : static_cast<int>(fit);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  int count = static_cast<int>(RectChildren().size());
  int minColumns = 0, preferredColumns = 0;
  if (fields.constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = fields.constraintCount;
  } else if (fields.constraint == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, fields.constraintCount);
  } else {
    minColumns = 1;
    // Flexible grids prefer a roughly square shape: 10 children ask for 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  }
  float padding = groupFields.padding.Horizontal();
  float step = fields.cellSize.x + fields.spacing.x;
  SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - fields.spacing.x,
                        padding + step * static_cast<float>(preferredColumns) - fields.spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(RectChildren().size());
  // The flexible case divides by the columns that fit the present width: 10 children with 3
  // columns need 4 rows, which at cell height 100 and spacing 10 is 430 plus padding.
  int rows = 0;
  if (fields.constraint == Constraint::FixedColumnCount)
    rows = CeilDiv(count, fields.constraintCount);
  else if (fields.constraint == Constraint::FixedRowCount)
    rows = fields.constraintCount;
  else
    rows = CeilDiv(count, FittingCells(0));
  float height = groupFields.padding.Vertical() + (fields.cellSize.y + fields.spacing.y) * static_cast<float>(rows) -
                 fields.spacing.y;
  SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutVertical() {
  std::vector<RectTransform*> children = RectChildren();
  int count = static_cast<int>(children.size());
  // The clamps below need an upper bound of at least 1, which an empty group would not give.
  if (count == 0) return;
  int cellsX = 1, cellsY = 1;
  if (fields.constraint == Constraint::FixedColumnCount) {
    cellsX = fields.constraintCount;
    if (count > cellsX) cellsY = CeilDiv(count, cellsX);
  } else if (fields.constraint == Constraint::FixedRowCount) {
    cellsY = fields.constraintCount;
    if (count > cellsY) cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = FittingCells(0);
    cellsY = FittingCells(1);
  }
  // Relies on the order of the Corner values: odd ones are on the right, the last two at the
  // bottom.
  int cornerX = static_cast<int>(fields.startCorner) % 2;
  int cornerY = static_cast<int>(fields.startCorner) / 2;
  // The actual counts describe the block that is aligned, without unused columns or rows: 4
  // children in 3 fixed columns, filled vertically, go 2 to a column and occupy only 2 columns.
  int perMainAxis = 0, actualX = 0, actualY = 0;
  if (fields.startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }
  Vector2 cell = fields.cellSize;
  Vector2 spacing = fields.spacing;
  float requiredX = static_cast<float>(actualX) * cell.x + static_cast<float>(actualX - 1) * spacing.x;
  float requiredY = static_cast<float>(actualY) * cell.y + static_cast<float>(actualY - 1) * spacing.y;
  float startX = StartOffset(0, requiredX);
  float startY = StartOffset(1, requiredY);
  for (int i = 0; i < count; ++i) {
    int x = fields.startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = fields.startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    // Mirrors the index within the occupied block, so from a right corner a partly filled last row
    // leaves its gap on the left.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    RectTransform& child = *children[static_cast<size_t>(i)];
    LayoutUtility::SetChildAlongAxis(child, 0, startX + (cell.x + spacing.x) * static_cast<float>(x), cell.x);
    LayoutUtility::SetChildAlongAxis(child, 1, startY + (cell.y + spacing.y) * static_cast<float>(y), cell.y);
  }
}

void GridLayoutGroup::CopyEditorFields(const Component& source) {
  LayoutGroup::CopyEditorFields(source);
  fields = static_cast<const GridLayoutGroup&>(source).fields;
}

}  // namespace engine
