#include "platform/ui/PictureStore.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/ui/ImageLibrary.h"

namespace zr {
namespace {

constexpr std::string_view kPrefix = "picture:";

unsigned Byte(std::string_view data, std::size_t at) {
  return static_cast<unsigned char>(data[at]);
}
unsigned Big16(std::string_view data, std::size_t at) {
  return Byte(data, at) << 8 | Byte(data, at + 1);
}
unsigned long Big32(std::string_view data, std::size_t at) {
  return static_cast<unsigned long>(Big16(data, at)) << 16 | Big16(data, at + 2);
}

// The 8-byte signature and 4-byte length put the chunk type at 12, the width at 16 and the height
// at 20, so 24 bytes are needed.
Result<PictureSize> PngSize(std::string_view data) {
  // Signature, then the IHDR chunk: length, "IHDR", width, height.
  if (data.size() < 24 || data.substr(12, 4) != "IHDR") return Error{"a PNG without its header"};
  // Capping at the largest int keeps the cast from turning negative: 0xFFFFFFFF becomes
  // 0x7FFFFFFF, which the caller then refuses as too large.
  return PictureSize{static_cast<int>(std::min(Big32(data, 16), 0x7FFFFFFFul)),
                     static_cast<int>(std::min(Big32(data, 20), 0x7FFFFFFFul))};
}

Result<PictureSize> JpegSize(std::string_view data) {
  // Walk the marker segments up to the first start-of-frame.
  std::size_t at = 2;
  while (at + 4 <= data.size()) {
    if (Byte(data, at) != 0xFF) return Error{"a JPEG with a broken segment"};
    const unsigned marker = Byte(data, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const unsigned length = Big16(data, at + 2);
    // C4, C8 and CC lie in the frame marker range but do not start a frame, so they are skipped
    // like other segments.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The frame segment holds the marker, length and a precision byte, then the height at 5 and
      // the width at 7, hence 9 bytes.
      if (at + 9 > data.size()) break;
      return PictureSize{static_cast<int>(Big16(data, at + 7)),
                         static_cast<int>(Big16(data, at + 5))};
    }
    if (length < 2) return Error{"a JPEG with a broken segment"};
    // The length counts its own two bytes but not the marker's two: a segment at 2 with length 16
    // is followed by one at 20.
    at += 2 + length;
  }
  return Error{"a JPEG without its frame header"};
}

}  // namespace

Result<PictureSize> ReadPictureSize(std::string_view data) {
  if (data.size() >= 8 && data.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
    return PngSize(data);
  if (data.size() >= 3 && Byte(data, 0) == 0xFF && Byte(data, 1) == 0xD8 && Byte(data, 2) == 0xFF)
    return JpegSize(data);
  return Error{"not a PNG or JPEG picture"};
}

Result<std::string> PictureStore::Add(std::string_view encoded) {
  Result<PictureSize> size = ReadPictureSize(encoded);
  if (!size) return Error{size.ErrorMessage()};
  const PictureSize& declared = size.Value();
  if (declared.Width <= 0 || declared.Height <= 0 || declared.Width > kMaxSide ||
      declared.Height > kMaxSide)
    return Error{"a picture of " + std::to_string(declared.Width) + " x " +
                 std::to_string(declared.Height) + " pixels (at most " + std::to_string(kMaxSide) +
                 " a side)"};

  Result<const ImageLibrary*> image = LoadImageLibrary();
  if (!image) return Error{"cannot decode the picture: " + image.ErrorMessage()};
  SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
  if (!stream) return Error{std::string("cannot read the picture: ") + SDL_GetError()};
  SDL_Surface* loaded = image.Value()->LoadRw(stream, 1);
  if (!loaded) return Error{std::string("cannot decode the picture: ") + SDL_GetError()};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return Error{std::string("cannot convert the picture: ") + SDL_GetError()};

  DecodedPicture picture;
  picture.Width = rgba->w;
  picture.Height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  picture.Rgba.resize(row * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(
        picture.Rgba.data() + row * static_cast<std::size_t>(y),
        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
        row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);

  std::string name = std::string(kPrefix) + std::to_string(Next++);
  Pictures.push_back({name, std::move(picture)});
  while (Pictures.size() > kKept) Pictures.pop_front();
  return name;
}

// The pointer stays good while its picture is kept: adding to the back of a deque or removing from
// its front does not move the other entries.
const DecodedPicture* PictureStore::Find(std::string_view sprite) const {
  for (const Entry& entry : Pictures)
    if (entry.Name == sprite) return &entry.Picture;
  return nullptr;
}

// Looks at the prefix alone, so the name of a dropped picture still counts.
bool PictureStore::IsPictureName(std::string_view sprite) {
  return sprite.starts_with(kPrefix);
}

}  // namespace zr
