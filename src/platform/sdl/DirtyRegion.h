#pragma once
// The parts of a frame to draw again, as a few rectangles of pixels: a rectangle that lies
// on or close to another is merged with it, many small ones become their bounding box, and
// a region covering most of the frame becomes the whole frame (one redraw is cheaper then).

#include <vector>

namespace zr {

struct PixelRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;

  bool Empty() const { return Width <= 0 || Height <= 0; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(Width) * Height; }
  bool Intersects(const PixelRect& other) const;
  PixelRect Intersection(const PixelRect& other) const;
  PixelRect Union(const PixelRect& other) const;  // the bounding box of both
  bool operator==(const PixelRect&) const = default;
};

class DirtyRegion {
 public:
  explicit DirtyRegion(PixelRect frame) : Frame(frame) {}

  // Rectangles are cut to the frame; empty ones are ignored.
  void Add(PixelRect rect);
  void AddFrame() { Add(Frame); }
  void Clear() { List.clear(); }

  bool Empty() const { return List.empty(); }
  bool WholeFrame() const { return List.size() == 1 && List.front() == Frame; }
  // Disjoint or not, together they cover every pixel added.
  const std::vector<PixelRect>& Rects() const { return List; }

 private:
  PixelRect Frame;
  std::vector<PixelRect> List;
};

}  // namespace zr
