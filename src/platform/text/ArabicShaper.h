#pragma once
// Arabic text shaper: turns logical (typing-order) text into what a plain left-to-right glyph
// renderer must draw. Arabic letters take their joined presentation forms (isolated, initial,
// medial, final, lam-alef ligatures) and every line is put in the display order of a
// right-to-left paragraph, so the result is drawn as stored, glyph after glyph.

#include <string>
#include <string_view>

namespace zr {

// The defaults are the board's shaping (its `tashkeel` and `hinduNumbers` are always false).
struct ShapeOptions {
  bool KeepDiacritics = false;  // false: harakat U+064B..U+065F and U+0670 are dropped first
  bool HinduNumbers = false;    // true: ASCII 0-9 become Arabic-Indic U+0660..U+0669
};

// UTF-8 in, UTF-8 out; never fails. Each ill-formed UTF-8 sequence becomes U+FFFD. Lines
// (split at paragraph separators such as '\n') are ordered one by one and stay in their order.
// Invisible controls (bidi marks, joiners, BOM) steer joining and order and are then dropped.
// A label that wraps long text must wrap the logical text and shape each line: wrapping the
// display-order text would put the last words on the first line.
std::string ShapeArabic(std::string_view logical, ShapeOptions options = {});

}  // namespace zr
