#pragma once
// How a label's text sits in its box: the largest size, down to a share of the wanted one,
// at which its wrapped lines fit, and for a lone letter the size that keeps its ink inside
// the box. Measuring and wrapping are the costly part of drawing text, so each fit is
// worked out once per text, size and box and kept while it is used.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zr {

class TextCache;

struct FittedText {
  int Pixels = 0;       // the size the lines were fitted at: their spacing
  int DrawPixels = 0;   // the size they are drawn at (a lone letter may shrink)
  bool Letter = false;  // a lone letter, centred by its ink
  std::vector<std::string> Lines;
};

class TextFitter {
 public:
  // Lines are this many font sizes apart. The faces' own line gaps are much taller for
  // Arabic (room for stacked marks), which would shrink every letter in its cell.
  static constexpr float kLeading = 1.3f;

  explicit TextFitter(TextCache& glyphs) : Glyphs(glyphs) {}

  // `centred`: the label is centred both ways, so a lone letter is placed by its ink.
  const FittedText& Fit(std::string_view text, int wanted, bool bold, float width, float height,
                        bool centred);

  // Call once per drawn frame: drops fits left unused for a few seconds.
  void EndFrame();
  std::size_t CachedCount() const { return Fits.size(); }

 private:
  struct Entry {
    FittedText Fitted;
    unsigned long LastUsed = 0;
  };
  FittedText Make(std::string_view text, int wanted, bool bold, float width, float height,
                  bool centred);

  TextCache& Glyphs;
  std::unordered_map<std::string, Entry> Fits;
  std::string Key;  // reused between lookups
  unsigned long Frame = 0;
};

}  // namespace zr
