#include "board/ClavierButtons.h"

#include "board/InstintiateCareaux.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Text.h"
#include "shell/Demarage.h"

namespace zr {

std::span<const Operation> ClavierButtons::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(ClavierButtons, ClickCharacter)};
  return kOperations;
}

void ClavierButtons::Awake() {
  Source = GetComponent<SoundPlayer>();
}

void ClavierButtons::OnEnable() {
  instintiateCareaux = runtime().FindObjectOfType<InstintiateCareaux>();
  Pending = 0;  // tasks do not outlive a deactivation
}

void ClavierButtons::ClickCharacter() {
  ++Pending;
  StartTask(selectionSound());
}

Task ClavierButtons::selectionSound() {
  if (Demarage::Sound == 0 && Source) {
    Source->Play();
    co_await WaitForSeconds(Source->ClipLength());
  }
  Write();
  --Pending;
}

void ClavierButtons::Write() {
  if (Demarage::CountClickForads > 0) --Demarage::CountClickForads;
  // A key that never became active (its keyboard hidden since the scene began) has not
  // looked the board up yet.
  if (!instintiateCareaux) instintiateCareaux = runtime().FindObjectOfType<InstintiateCareaux>();
  InstintiateCareaux* board = instintiateCareaux;
  if (!board) return;
  // Typed while the next word is being presented: meant for that word's slots.
  if (board->KeepForSlots(*this)) return;
  WriteKept();
}

void ClavierButtons::WriteKept() {
  InstintiateCareaux* board = instintiateCareaux;
  if (!board || !board->AcceptsKeys()) return;

  std::vector<std::string>& slots = board->TashihListToView;
  const int count = static_cast<int>(slots.size());
  ++board->NumberCharacterToWrite;
  for (int i = 0; i < count; ++i) {
    if (i != board->NumberCharacterToWrite) continue;
    std::string& slot = slots[static_cast<std::size_t>(i)];
    if (slot == InstintiateCareaux::kEmptySlot) {
      slot = character;
      aa.clear();
      for (const std::string& part : slots) aa += part;
      board->ShowAnswer(ShapeArabic(aa, {tashkeel, hinduNumbers}));
    } else {
      ++board->NumberCharacterToWrite;  // a letter already there or a space: look further
    }
  }

  bool empty_left = false;
  for (const std::string& slot : slots) empty_left |= slot == InstintiateCareaux::kEmptySlot;
  if (board->NumberCharacterToWrite < count - 1 && empty_left) return;

  std::string word;
  for (const std::string& slot : slots)
    if (slot != InstintiateCareaux::kSpaceSlot) word += slot;
  board->CollectCharacters(std::move(word));
}

}  // namespace zr
