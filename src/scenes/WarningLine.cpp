/*
 * Builds a full-screen holder that carries the LogManager and, inside it, a pill with the text
 * component the manager is given.
 */
#include "scenes/WarningLine.h"

#include "account/LogManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Palette.h"

namespace zr {

LogManager& BuildWarningLine(GameObject& canvas) {
  GameObject& holder = canvas.CreateChild("WarningLine");
  holder.AddComponent<RectTransform>().Stretch();
  // The manager sits on the holder, not on the pill, so the pill can be switched off while the
  // manager's own object stays active.
  LogManager& manager = holder.AddComponent<LogManager>();

  constexpr float kWidth = 640.0f, kHeight = 72.0f;
  GameObject& line = holder.CreateChild("WarningText");
  line.AddComponent<RectTransform>().Place({0.5f, 0.0f}, {kWidth, kHeight}, {0.0f, 96.0f});
  Image& face = line.AddComponent<Image>();
  face.Sprite = std::string(sprite::Pill);
  face.Color = palette::Error;
  // Half the height, 36 of 72, rounds the ends fully.
  face.CornerRadius = kHeight * 0.5f;
  Text& text = line.AddComponent<Text>();
  text.FontSize = typesize::Caption;
  text.Color = palette::TextOnAccent;
  text.Bold = true;
  manager._warningText = &text;
  return manager;
}

}  // namespace zr
