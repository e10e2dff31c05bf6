#pragma once
// A text label. The text is UTF-8 and drawn as stored, glyph after glyph from the left:
// Arabic is shaped into display order by the caller (platform/text/ArabicShaper.h).
// Labels are no raycast targets unless told: a press on a label goes to what lies below.

#include <string>

#include "platform/ui/Graphic.h"

namespace zr {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

class Text final : public ComponentOf<Text, Graphic> {
 public:
  static constexpr std::string_view kClassName = "Text";
  Text() {
    Color = {0, 0, 0, 255};
    RaycastTarget = false;
  }

  std::string Value;
  float FontSize = 36.0f;  // layout units
  bool Bold = false;
  TextAlign Align = TextAlign::Center;
  TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
};

}  // namespace zr
