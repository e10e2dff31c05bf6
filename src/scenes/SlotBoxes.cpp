#include "scenes/SlotBoxes.h"

#include <algorithm>

#include "board/InstintiateCareaux.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Palette.h"

namespace zr {
namespace {

constexpr float kLargest = 60.0f;  // a box's side when few slots leave room
constexpr float kGap = 6.0f;

bool IsSpace(std::string_view slot) {
  return slot == InstintiateCareaux::kSpaceSlot;
}
bool IsEmpty(std::string_view slot) {
  return slot == InstintiateCareaux::kEmptySlot;
}

}  // namespace

void SlotBoxes::MakeBoxes(const SlotLook& look) {
  Look = look;
  for (std::size_t i = Boxes.size(); i < kBoxes; ++i) {
    GameObject& box = gameObject().CreateChild("Slot " + std::to_string(i));
    auto& rect = box.AddComponent<RectTransform>();
    rect.AnchorMin = rect.AnchorMax = {0.0f, 0.5f};
    Image& face = box.AddComponent<Image>();
    face.Sprite = std::string(sprite::Tile);
    face.CornerRadius = 8.0f;
    GameObject& letter = box.CreateChild("Letter");
    letter.AddComponent<RectTransform>().Stretch();
    Text& text = letter.AddComponent<Text>();
    text.Bold = true;
    box.SetActive(false);
    Boxes.push_back(&box);
  }
}

bool SlotBoxes::Show(const std::vector<std::string>& slots) {
  Slots = slots;
  std::size_t letters = 0, spaces = 0;
  for (const std::string& slot : slots) (IsSpace(slot) ? spaces : letters) += 1;
  const bool fits = slots.size() <= Boxes.size();
  auto* own = GetComponent<RectTransform>();
  const Vec2 size = own ? own->Size() : Vec2{0, 0};
  // A space is half a box wide; the row is centred.
  const float units = static_cast<float>(letters) + 0.5f * static_cast<float>(spaces);
  const float gaps = kGap * static_cast<float>(slots.empty() ? 0 : slots.size() - 1);
  const float side =
      units > 0 ? std::min({kLargest, size.Y - 4.0f, (size.X - gaps) / units}) : kLargest;
  const float width = units * side + gaps;
  float right = (size.X + width) / 2;  // the first slot's right edge
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    GameObject& box = *Boxes[i];
    if (!fits || i >= slots.size() || IsSpace(slots[i])) {
      box.SetActive(false);
      if (fits && i < slots.size()) right -= side * 0.5f + kGap;
      continue;
    }
    auto& rect = *box.GetComponent<RectTransform>();
    rect.Pivot = {1.0f, 0.5f};
    rect.SizeDelta = {side, side};
    rect.AnchoredPosition = {right, 0.0f};
    right -= side + kGap;
    const bool empty = IsEmpty(slots[i]);
    Image& face = *box.GetComponent<Image>();
    face.Sprite = std::string(empty ? sprite::Slot : sprite::Tile);
    face.Color = empty ? Look.Empty : Look.Filled;
    Text& text = *box.FindChild("Letter")->GetComponent<Text>();
    text.Value = empty ? std::string() : ShapeArabic(slots[i]);
    text.FontSize = side * typesize::CellLetterShare;
    text.Color = Look.Letter;
    box.SetActive(true);
  }
  return fits;
}

void SlotBoxes::Paint(Color face, Color letter) {
  for (GameObject* box : Boxes) {
    box->GetComponent<Image>()->Color = face;
    box->FindChild("Letter")->GetComponent<Text>()->Color = letter;
  }
}

void AnswerSlots::Watch(InstintiateCareaux& watched) {
  board = &watched;
  watched.OnAnswerShown = [this] { Refresh(); };
}

void AnswerSlots::Refresh() {
  if (!board || !boxes || boxes->Shown() == board->TashihListToView) return;
  const bool fits = boxes->Show(board->TashihListToView);
  if (board->Answer) board->Answer->SetEnabled(!fits);
}

}  // namespace zr
