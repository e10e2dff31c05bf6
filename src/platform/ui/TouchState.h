#pragma once
// The touch list of a frame: each finger on the screen with its position and its movement
// since the previous frame, both in window pixels. A finger lifted in this frame is still
// listed in it, for the last time.

#include <vector>

#include "platform/ui/Geometry.h"

namespace zr {

struct Touch {
  int Id = 0;
  Vec2 Position;       // pixels
  Vec2 Delta;          // pixels moved since the previous frame
  bool Began = false;  // the finger came down since the previous list
  bool Ended = false;  // the finger was lifted: its last list
};

class TouchState {
 public:
  static constexpr int kMaxTouches = 10;  // fingers past this many are ignored

  int Count() const { return static_cast<int>(List.size()); }
  // Touches in the order the fingers came down; index below Count().
  const Touch& Get(int index) const { return List.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& All() const { return List; }

 private:
  friend class PointerInput;
  std::vector<Touch> List;
};

}  // namespace zr
