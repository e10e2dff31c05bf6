#pragma once
// Pictures that come at run time (a player's profile picture): PNG or JPEG bytes decoded with
// SDL2_image (loaded then, see ImageLibrary) into RGBA pixels, kept under a sprite name of their
// own ("picture:N") that an Image shows like any sprite. A new picture never replaces a kept one,
// so an image keeps a valid picture until it is given the new name; only the newest few are kept.
// Main thread only.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace zr {

struct DecodedPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // rows from the top, 4 bytes a pixel
};

class PictureStore {
 public:
  static constexpr int kMaxSide = 4096;  // pixels; a larger picture is refused undecoded
  static constexpr std::size_t kKept = 4;

  // Decodes the bytes and keeps the picture; its sprite name, or why it was refused.
  Result<std::string> Add(std::string_view encoded);
  // The picture of that sprite name, or null (not a picture name, or dropped).
  const DecodedPicture* Find(std::string_view sprite) const;
  static bool IsPictureName(std::string_view sprite);

 private:
  struct Entry {
    std::string Name;
    DecodedPicture Picture;
  };
  std::deque<Entry> Pictures;
  unsigned long Next = 1;
};

// The width and height written in a PNG's or a JPEG's header, without decoding it; an error
// for anything else.
struct PictureSize {
  int Width = 0;
  int Height = 0;
};
Result<PictureSize> ReadPictureSize(std::string_view encoded);

}  // namespace zr
