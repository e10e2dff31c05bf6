#include "platform/sdl/DirtyRegion.h"

#include <algorithm>

namespace zr {
namespace {

// Two rectangles are drawn as one when that redraws at most this many pixels that neither
// holds: each clipped redraw has a fixed cost of its own.
constexpr long long kMergeSlack = 48 * 48;
constexpr std::size_t kMaxRects = 12;
constexpr long long kWholeFramePercent = 60;

}  // namespace

bool PixelRect::Intersects(const PixelRect& other) const {
  return !Intersection(other).Empty();
}

PixelRect PixelRect::Intersection(const PixelRect& other) const {
  const int left = std::max(X, other.X);
  const int top = std::max(Y, other.Y);
  const int right = std::min(X + Width, other.X + other.Width);
  const int bottom = std::min(Y + Height, other.Y + other.Height);
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

PixelRect PixelRect::Union(const PixelRect& other) const {
  if (Empty()) return other;
  if (other.Empty()) return *this;
  const int left = std::min(X, other.X);
  const int top = std::min(Y, other.Y);
  const int right = std::max(X + Width, other.X + other.Width);
  const int bottom = std::max(Y + Height, other.Y + other.Height);
  return {left, top, right - left, bottom - top};
}

void DirtyRegion::Add(PixelRect rect) {
  rect = rect.Intersection(Frame);
  if (rect.Empty()) return;
  if (WholeFrame()) return;
  // Merging may bring the grown rectangle near others: look again until none is near.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = List.begin(); it != List.end(); ++it) {
      const PixelRect both = it->Union(rect);
      if (both.Area() > it->Area() + rect.Area() + kMergeSlack) continue;
      rect = both;
      List.erase(it);
      merged = true;
      break;
    }
  }
  List.push_back(rect);
  long long area = 0;
  for (const PixelRect& each : List) area += each.Area();
  if (List.size() > kMaxRects) {
    PixelRect box;
    for (const PixelRect& each : List) box = box.Union(each);
    List.assign(1, box);
    area = box.Area();
  }
  if (area * 100 >= Frame.Area() * kWholeFramePercent) List.assign(1, Frame);
}

}  // namespace zr
