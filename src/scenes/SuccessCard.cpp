#include "scenes/SuccessCard.h"

#include <string>

#include "ads/BannerStrip.h"
#include "board/InstintiateCareaux.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CardParts.h"
#include "scenes/Palette.h"
#include "shell/Demarage.h"

namespace zr {
namespace {

constexpr float kCardWidth = 660.0f;
// Tall enough to cover the clue line too, which a solved grid no longer needs.
constexpr float kCardHeight = 410.0f;
constexpr float kStatWidth = 190.0f;
constexpr float kStatTop = 118.0f;
// Lets the solved grid show through: a dim, not a curtain.
constexpr Color kLightDim{6, 16, 26, 90};

Text& Label(GameObject& parent, std::string name, Rect rect, std::string text, float size,
            Color color, bool bold = false) {
  Text& label = Boxed(parent, std::move(name), rect).AddComponent<Text>();
  label.Value = std::move(text);
  label.FontSize = size;
  label.Color = color;
  label.Bold = bold;
  return label;
}

// A number over its caption, in column `column` from the right (Arabic reads from the right).
Text& Stat(GameObject& card, std::string name, int column, std::string_view caption,
           Color number_color) {
  const float gap = (kCardWidth - 3 * kStatWidth) / 4;
  const float x = kCardWidth - (gap + kStatWidth) * static_cast<float>(column + 1);
  GameObject& box = Boxed(card, std::move(name), {x, kStatTop, kStatWidth, 120});
  Image& face = box.AddComponent<Image>();
  face.Sprite = std::string(sprite::Slot);
  face.Color = palette::PanelRaised;
  face.CornerRadius = 16.0f;
  Label(box, "Caption", {0, 74, kStatWidth, 40}, ShapeArabic(caption), typesize::Caption,
        palette::TextMuted);
  return Label(box, "Value", {0, 6, kStatWidth, 70}, "0", typesize::Heading, number_color, true);
}

}  // namespace

void SuccessCard::OnEnable() {
  const std::int32_t index = demarage ? demarage->GridIndex() : 0;
  const std::int32_t won = board ? Demarage::ScorGenerale - board->ScoreWhenBuilt : 0;
  if (GridNumber) GridNumber->Value = std::to_string(index + 1);
  if (Won) Won->Value = (won > 0 ? "+" : "") + std::to_string(won);
  if (Total) Total->Value = std::to_string(Demarage::ScorGenerale);
}

SuccessPanel BuildSuccessPanel(GameObject& root, Demarage& controller, InstintiateCareaux& board) {
  GameObject& panel = root.CreateChild("SuccesPanel");
  panel.AddComponent<RectTransform>().Stretch();
  panel.AddComponent<Image>().Color = kLightDim;

  // At the foot of the screen, over the clue and the keyboard, above the banner's strip.
  GameObject& card = panel.CreateChild("Card");
  auto& place = card.AddComponent<RectTransform>();
  place.AnchorMin = place.AnchorMax = {0.5f, 1.0f};
  place.Pivot = {0.5f, 1.0f};
  place.SizeDelta = {kCardWidth, kCardHeight};
  place.AnchoredPosition = {0.0f, -(kBannerStripHeight + 12.0f)};
  Image& face = card.AddComponent<Image>();
  face.Sprite = std::string(sprite::Panel);
  face.Color = palette::Panel;

  Label(card, "Title", {0, 24, kCardWidth, 80}, ShapeArabic(SuccessCard::kTitle), typesize::Heading,
        palette::Text, true);
  SuccessCard& success = panel.AddComponent<SuccessCard>();
  success.demarage = &controller;
  success.board = &board;
  success.GridNumber = &Stat(card, "GridStat", 0, SuccessCard::kGridCaption, palette::Text);
  success.Won = &Stat(card, "WonStat", 1, SuccessCard::kWonCaption, palette::Success);
  success.Total = &Stat(card, "TotalStat", 2, SuccessCard::kTotalCaption, palette::Selected);

  GameObject& next = Boxed(card, "NextLevelButton", {kCardWidth - 30 - 420, 276, 420, 100});
  Image& next_face = next.AddComponent<Image>();
  next_face.Sprite = std::string(sprite::Button);
  next_face.Color = palette::Accent;
  next_face.CornerRadius = 14.0f;
  next.AddComponent<Button>().Bind(controller, "NextLevel");
  GameObject& caption = next.CreateChild("Label");
  caption.AddComponent<RectTransform>().Stretch();
  Text& next_text = caption.AddComponent<Text>();
  next_text.Value = ShapeArabic("التالي");
  next_text.FontSize = typesize::Button;
  next_text.Color = palette::TextOnAccent;

  panel.SetActive(false);
  return {&panel, &card, {60, 294, 64, 64}, {kCardWidth, kCardHeight}};
}

}  // namespace zr
