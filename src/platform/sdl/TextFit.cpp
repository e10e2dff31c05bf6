#include "platform/sdl/TextFit.h"

#include <algorithm>

#include "platform/sdl/TextCache.h"
#include "platform/sdl/TextWrap.h"
#include "platform/text/Utf16.h"

namespace zr {
namespace {

constexpr float kMinFontShare = 0.55f;  // a label shrinks its text this far to fit
constexpr float kLetterRoom = 0.8f;     // a lone letter's ink takes at most this share of its box
constexpr unsigned long kKeepFrames = 180;  // about three seconds at 60 frames a second
constexpr std::size_t kMaxFits = 2000;

template <class T>
void Append(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

const FittedText& TextFitter::Fit(std::string_view text, int wanted, bool bold, float width,
                                  float height, bool centred) {
  Key.clear();
  Append(Key, wanted);
  Append(Key, width);
  Append(Key, height);
  Key.push_back(static_cast<char>((bold ? 1 : 0) | (centred ? 2 : 0)));
  Key.append(text);
  auto found = Fits.find(Key);
  if (found == Fits.end())
    found = Fits.emplace(Key, Entry{Make(text, wanted, bold, width, height, centred), 0}).first;
  found->second.LastUsed = Frame;
  return found->second.Fitted;
}

FittedText TextFitter::Make(std::string_view text, int wanted, bool bold, float width, float height,
                            bool centred) {
  FittedText fitted;
  // Best fit: the wanted size, or smaller until every line fits the rectangle.
  int pixels = wanted;
  while (true) {
    fitted.Lines = WrapText(text, width, [&](std::string_view line) {
      return static_cast<float>(Glyphs.Width(line, pixels, bold));
    });
    const float used = pixels * kLeading * fitted.Lines.size();
    bool fits = used <= height * 1.05f;
    for (const std::string& line : fitted.Lines)
      fits = fits && Glyphs.Width(line, pixels, bold) <= width * 1.02f;
    const int smaller = static_cast<int>(pixels * 0.9f);
    if (fits || smaller < wanted * kMinFontShare || smaller < 6) break;
    pixels = smaller;
  }
  fitted.Pixels = pixels;
  fitted.DrawPixels = pixels;

  // A letter alone (a cell, a key) is centred by its ink, since Arabic letters sit anywhere
  // between a tall line box's top and bottom, and wide letters shrink so their ink keeps a
  // margin inside the box.
  fitted.Letter = centred && fitted.Lines.size() == 1 && Utf16Length(fitted.Lines[0]) <= 2;
  if (fitted.Letter) {
    if (const TextTexture* drawn = Glyphs.Get(fitted.Lines[0], pixels, bold)) {
      const float ink_width = static_cast<float>(drawn->InkRight - drawn->InkLeft);
      const float ink_height = static_cast<float>(drawn->InkBottom - drawn->InkTop);
      const float fit = std::min({1.0f, width * kLetterRoom / std::max(1.0f, ink_width),
                                  height * kLetterRoom / std::max(1.0f, ink_height)});
      if (fit < 1.0f) fitted.DrawPixels = std::max(4, static_cast<int>(pixels * fit));
    }
  }
  return fitted;
}

void TextFitter::EndFrame() {
  ++Frame;
  if (Frame % 60 != 0 && Fits.size() < kMaxFits) return;
  std::erase_if(Fits, [&](const auto& item) { return Frame - item.second.LastUsed > kKeepFrames; });
}

}  // namespace zr
