#pragma once
// The grids record: a grid's position in `level` is its grid index, shared by every
// play mode and by the progress lists.

#include <vector>

#include "data/Level.h"

namespace zr {

struct Levels {
  std::vector<Level> level;

  bool operator==(const Levels&) const = default;
};

}  // namespace zr
