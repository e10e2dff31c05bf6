#include "scenes/QuitConfirm.h"

#include "platform/text/ArabicShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CardParts.h"
#include "scenes/Palette.h"
#include "scenes/TapAway.h"

namespace zr {
namespace {

constexpr float kCardWidth = 560.0f;
constexpr float kCardHeight = 300.0f;

Text& Caption(GameObject& parent, std::string_view text, float size, Color color) {
  GameObject& object = parent.CreateChild("Label");
  object.AddComponent<RectTransform>().Stretch();
  Text& label = object.AddComponent<Text>();
  label.Value = ShapeArabic(text);
  label.FontSize = size;
  label.Color = color;
  return label;
}

Button& CardButton(GameObject& card, std::string name, Rect rect, Color face,
                   std::string_view caption) {
  GameObject& object = Boxed(card, std::move(name), rect);
  Image& image = object.AddComponent<Image>();
  image.Sprite = std::string(sprite::Button);
  image.Color = face;
  image.CornerRadius = 14.0f;
  Caption(object, caption, typesize::Button, palette::TextOnAccent);
  return object.AddComponent<Button>();
}

}  // namespace

std::span<const Operation> QuitConfirm::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(QuitConfirm, Ask),
                                              ZR_OPERATION(QuitConfirm, Stay)};
  return kOperations;
}

void QuitConfirm::Ask() {
  if (Panel) Panel->SetActive(true);
}

void QuitConfirm::Stay() {
  if (Panel) Panel->SetActive(false);
}

QuitConfirm& AskBeforeQuitting(GameObject& quit_button, GameObject& screen, Component& quitter,
                               std::string operation) {
  QuitConfirm& confirm = quit_button.AddComponent<QuitConfirm>();
  if (Button* button = quit_button.GetComponent<Button>())
    button->Bind(confirm, "Ask");
  else
    quit_button.AddComponent<Button>().Bind(confirm, "Ask");

  GameObject& panel = screen.CreateChild(std::string(QuitConfirm::kPanelName));
  panel.AddComponent<RectTransform>().Stretch();
  panel.AddComponent<Image>().Color = palette::Overlay;
  GameObject& card = panel.CreateChild("QuitConfirmCard");
  card.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {kCardWidth, kCardHeight});
  Image& face = card.AddComponent<Image>();
  face.Sprite = std::string(sprite::Panel);
  face.Color = palette::Panel;
  GameObject& question = Boxed(card, "Question", {20, 30, kCardWidth - 40, 110});
  Caption(question, QuitConfirm::kQuestion, typesize::Body, palette::Text);
  constexpr float kButtonWidth = 230.0f, kButtonHeight = 92.0f, kButtonY = 170.0f;
  // Arabic reads from the right: the safe choice comes first.
  CardButton(card, "QuitConfirmStay",
             {kCardWidth - 30 - kButtonWidth, kButtonY, kButtonWidth, kButtonHeight},
             palette::ButtonFace, "إلغاء")
      .Bind(confirm, "Stay");
  CardButton(card, "QuitConfirmExit", {30, kButtonY, kButtonWidth, kButtonHeight}, palette::Error,
             "خروج")
      .Bind(quitter, std::move(operation));
  TapAwayCloses(panel, card, [&confirm] { confirm.Stay(); });
  panel.SetActive(false);
  confirm.Panel = &panel;
  return confirm;
}

}  // namespace zr
