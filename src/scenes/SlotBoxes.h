#pragma once
// The answer's slots drawn as a row of boxes, one per slot, the letter centred in its box,
// the first slot on the right as Arabic reads; a space between two words is a gap. The boxes
// are made once (a fixed row) and shown, hidden and placed as the slots change.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/ui/Color.h"

namespace zr {

class InstintiateCareaux;
class Text;

struct SlotLook {
  Color Empty;   // an empty slot's face
  Color Filled;  // a slot with its letter
  Color Letter;  // the letter
};

class SlotBoxes : public ComponentOf<SlotBoxes> {
 public:
  static constexpr std::string_view kClassName = "SlotBoxes";
  static constexpr std::size_t kBoxes = 24;  // longer answers fall back to the text label

  // Makes the row's boxes as children of the component's object (call once, when building).
  void MakeBoxes(const SlotLook& look);
  // Shows these slots; false when they do not fit the boxes.
  bool Show(const std::vector<std::string>& slots);
  // Every box in that face and letter colour (the refused word).
  void Paint(Color face, Color letter);
  const std::vector<std::string>& Shown() const { return Slots; }

 private:
  SlotLook Look;
  std::vector<GameObject*> Boxes;
  std::vector<std::string> Slots;
};

// On the answer panel: keeps its boxes on the board's slots, each time the board shows its
// answer (the answer label, kept for the dump, is drawn only when the boxes cannot hold them).
class AnswerSlots : public ComponentOf<AnswerSlots> {
 public:
  static constexpr std::string_view kClassName = "AnswerSlots";

  SlotBoxes* boxes = nullptr;

  void Watch(InstintiateCareaux& board);
  void Refresh();

 private:
  InstintiateCareaux* board = nullptr;
};

}  // namespace zr
