#pragma once
// Places and sizes the children of its object on a grid, in creation order: with the
// horizontal start axis, child i sits in row i / columns, at place i % columns counted from
// the start corner. The default start corner is the upper left (rows fill left to right);
// the upper right fills each row right to left, as Arabic reads. Rows and columns are counted
// from the edges of the object's own rectangle at the start corner.
//
// Laid-out children are the direct children with a RectTransform that are active themselves
// and not queued for destruction, so a grid rebuilt in one frame is placed right at once.
// Placement is computed when a child's rectangle is asked for (RectTransform::LocalRect).
// The layout's object needs a RectTransform of its own: its rectangle is what is filled.

#include <optional>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Geometry.h"

namespace zr {

class RectTransform;

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridConstraint {
  Flexible,          // as many columns (or rows) as fit in the rectangle
  FixedColumnCount,  // ConstraintCount columns
  FixedRowCount,     // ConstraintCount rows
};

class GridLayout final : public ComponentOf<GridLayout> {
 public:
  static constexpr std::string_view kClassName = "GridLayout";

  Vec2 CellSize{100.0f, 100.0f};
  Vec2 Spacing;
  GridCorner StartCorner = GridCorner::UpperLeft;
  Axis StartAxis = Axis::Horizontal;  // fill rows first (horizontal) or columns first
  GridConstraint Constraint = GridConstraint::Flexible;
  int ConstraintCount = 1;

  // The cell of that child in this object's rectangle, or none when it is not laid out.
  std::optional<Rect> CellRect(const RectTransform& child) const;
  std::vector<RectTransform*> LaidOutChildren() const;
  // Columns and rows for that many children.
  int Columns(int children) const;
  int Rows(int children) const;
  // The cell of child `index` of `children`, in a rectangle of that size.
  Rect CellAt(int index, int children, Vec2 size) const;

 private:
  Vec2 OwnSize() const;
  int ColumnsIn(int children, Vec2 size) const;
  int RowsIn(int children, Vec2 size) const;
};

}  // namespace zr
