#pragma once
// The screen as a picture: the current state of the screens drawn again at a multiple of the
// window's size (not an enlarged copy of the shown frame) and written as a PNG.

#include <string>

#include "platform/Result.h"

namespace zr {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // size_factor: the picture is that many times the window's width and height in pixels.
  virtual Status Capture(const std::string& path, int size_factor) = 0;
};

}  // namespace zr
