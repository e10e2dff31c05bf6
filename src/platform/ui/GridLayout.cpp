#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LayoutScreen.h"
#include "platform/ui/RectTransform.h"

namespace zr {
namespace {

int CeilDiv(int value, int divisor) {
  // Rounds up for positive values: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
  return (value + divisor - 1) / divisor;
}

// How many cells of that size fit along a length; a hair of tolerance so that a rectangle
// made exactly n cells long holds n despite rounding.
int Fitting(float length, float cell, float spacing) {
  float step = cell + spacing;
  // Guards the division below against cells and spacing that add up to nothing or less.
  if (step <= 0.0f) return 1;
  // n cells have n - 1 gaps, so one spacing is added to the length: 320 with cells of 100 and gaps
  // of 10 gives 330 / 110 = 3. At least 1, because the result is used as a divisor.
  return std::max(1, static_cast<int>(std::floor((length + spacing + 0.001f) / step)));
}

}  // namespace

std::vector<RectTransform*> GridLayout::LaidOutChildren() const {
  std::vector<RectTransform*> children;
  for (const auto& child : gameObject().Children())
    if (child->ActiveSelf() && !child->IsDestroyQueued())
      if (auto* rect = child->GetComponent<RectTransform>()) children.push_back(rect);
  return children;
}

std::optional<Rect> GridLayout::CellRect(const RectTransform& child) const {
  int index = 0;
  int found = -1;
  // Filters as LaidOutChildren does, and runs on after the child is found because CellAt needs the
  // full count, which is what index holds at the end.
  for (const auto& object : gameObject().Children()) {
    if (!object->ActiveSelf() || object->IsDestroyQueued()) continue;
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) continue;
    if (rect == &child) found = index;
    ++index;
  }
  if (found < 0) return std::nullopt;
  return CellAt(found, index, OwnSize());
}

int GridLayout::Columns(int children) const {
  return ColumnsIn(children, OwnSize());
}
int GridLayout::Rows(int children) const {
  return RowsIn(children, OwnSize());
}

int GridLayout::ColumnsIn(int children, Vec2 size) const {
  int count = std::max(1, ConstraintCount);
  children = std::max(1, children);
  switch (Constraint) {
    case GridConstraint::FixedColumnCount:
      return count;
    case GridConstraint::FixedRowCount:
      return CeilDiv(children, count);
    case GridConstraint::Flexible:
      break;
  }
  if (StartAxis == Axis::Horizontal) return Fitting(size.X, CellSize.X, Spacing.X);
  // RowsIn and ColumnsIn call each other only across the start axis. With a vertical start RowsIn
  // measures the height and returns, so the calls end after one step.
  return CeilDiv(children, RowsIn(children, size));
}

int GridLayout::RowsIn(int children, Vec2 size) const {
  int count = std::max(1, ConstraintCount);
  children = std::max(1, children);
  switch (Constraint) {
    case GridConstraint::FixedRowCount:
      return count;
    case GridConstraint::FixedColumnCount:
      return CeilDiv(children, count);
    case GridConstraint::Flexible:
      break;
  }
  if (StartAxis == Axis::Vertical) return Fitting(size.Y, CellSize.Y, Spacing.Y);
  return CeilDiv(children, ColumnsIn(children, size));
}

Vec2 GridLayout::OwnSize() const {
  auto* rect = GetComponent<RectTransform>();
  return rect ? rect->Size() : LayoutScreenSize(runtime());
}

Rect GridLayout::CellAt(int index, int children, Vec2 size) const {
  int column = 0;
  int row = 0;
  // The start axis fills first: with 3 columns, child 7 is in column 1 of row 2; with 3 rows, in
  // row 1 of column 2.
  if (StartAxis == Axis::Horizontal) {
    int columns = ColumnsIn(children, size);
    column = index % columns;
    row = index / columns;
  } else {
    int rows = RowsIn(children, size);
    row = index % rows;
    column = index / rows;
  }
  float from_left = static_cast<float>(column) * (CellSize.X + Spacing.X);
  float from_top = static_cast<float>(row) * (CellSize.Y + Spacing.Y);
  bool right = StartCorner == GridCorner::UpperRight || StartCorner == GridCorner::LowerRight;
  bool lower = StartCorner == GridCorner::LowerLeft || StartCorner == GridCorner::LowerRight;
  // From the right, the cell's own width comes off as well, since X is its left edge: in a width
  // of 720 with cells of 100, column 0 starts at 620.
  float x = right ? size.X - CellSize.X - from_left : from_left;
  float y = lower ? size.Y - CellSize.Y - from_top : from_top;
  return {x, y, CellSize.X, CellSize.Y};
}

}  // namespace zr
