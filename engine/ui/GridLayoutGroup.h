#pragma once

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutDirty.h"

namespace engine {

// Children in a grid of equal cells, filled from a start corner along a start axis. The number of
// columns (or rows) is fixed by the constraint, or else as many as fit the group's rect; the
// occupied cells are aligned in the group as a block.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 CellSize() const { return fields.cellSize; }
  void CellSize(Vector2 size) {
    fields.cellSize = size;
    MarkLayoutDirty(*this);
  }
  Vector2 Spacing() const { return fields.spacing; }
  void Spacing(Vector2 spacing) {
    fields.spacing = spacing;
    MarkLayoutDirty(*this);
  }
  Corner StartCorner() const { return fields.startCorner; }
  void StartCorner(Corner corner) {
    fields.startCorner = corner;
    MarkLayoutDirty(*this);
  }
  Axis StartAxis() const { return fields.startAxis; }
  void StartAxis(Axis axis) {
    fields.startAxis = axis;
    MarkLayoutDirty(*this);
  }
  engine::GridLayoutGroup::Constraint GetConstraint() const { return fields.constraint; }
  void SetConstraint(Constraint constraint) {
    fields.constraint = constraint;
    MarkLayoutDirty(*this);
  }
  int ConstraintCount() const { return fields.constraintCount; }
  // Sets the fixed column or row count (at least 1).
  void ConstraintCount(int count) {
    fields.constraintCount = count < 1 ? 1 : count;
    MarkLayoutDirty(*this);
  }

  struct Fields {
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override {}
  // Cells need both axes' sizes, so the whole grid is placed in the vertical turn.
  void SetLayoutVertical() override;

 private:
  // How many cells fit along an axis of the group's rect (at least 1).
  int FittingCells(int axis) const;

  Fields fields;
};

}  // namespace engine
