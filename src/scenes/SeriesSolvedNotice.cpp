#include "scenes/SeriesSolvedNotice.h"

#include <string>

#include "board/GridSolved.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CardParts.h"
#include "scenes/Palette.h"
#include "shell/Demarage.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

Text& Label(GameObject& parent, Rect rect, std::string_view text, float size, Color color) {
  Text& label = Boxed(parent, "Label", rect).AddComponent<Text>();
  label.Value = ShapeArabic(text);
  label.FontSize = size;
  label.Color = color;
  return label;
}

void Offer(GameObject& notice, std::string name, Rect rect, Demarage& controller,
           std::string operation, std::string_view caption) {
  GameObject& button = Boxed(notice, std::move(name), rect);
  Image& face = button.AddComponent<Image>();
  face.Sprite = std::string(sprite::Pill);
  face.Color = palette::AccentSoft;
  button.AddComponent<Button>().Bind(controller, std::move(operation));
  Label(button, {0, 0, rect.Width, rect.Height}, caption, typesize::Caption, palette::TextOnAccent);
}

}  // namespace

void SeriesSolvedNotice::OnEnable() {
  const Persistent* state = Persistent::instance;
  if (Notice) Notice->SetActive(state && IsSeriesSolved(state->levels, state->dataSaver));
}

GameObject& BuildSeriesSolvedNotice(GameObject& menu, Rect rect, Demarage& controller) {
  GameObject& notice = Boxed(menu, "AllSolvedNotice", rect);
  Image& face = notice.AddComponent<Image>();
  face.Sprite = std::string(sprite::Panel);
  face.Color = palette::Panel;
  const float w = rect.Width;
  Label(notice, {16, 6, w - 32, 62}, SeriesSolvedNotice::kText, typesize::Caption, palette::Text);
  // Right to left: the words, then today's grid, then a random one.
  constexpr float kOfferWidth = 176.0f, kOfferHeight = 58.0f, kGap = 14.0f;
  const float y = rect.Height - kOfferHeight - 14.0f;
  const float offer_x = w - 16.0f - 150.0f;
  Label(notice, {offer_x, y, 150.0f, kOfferHeight}, SeriesSolvedNotice::kOffer, typesize::Caption,
        palette::TextMuted);
  Offer(notice, "SolvedPlayToday", {offer_x - kGap - kOfferWidth, y, kOfferWidth, kOfferHeight},
        controller, "PlayToday", "شبكة اليوم");
  Offer(notice, "SolvedPlayRandom",
        {offer_x - 2 * (kGap + kOfferWidth), y, kOfferWidth, kOfferHeight}, controller,
        "PlayRandom", "شبكة عشوائية");
  notice.SetActive(false);
  menu.AddComponent<SeriesSolvedNotice>().Notice = &notice;
  return notice;
}

}  // namespace zr
