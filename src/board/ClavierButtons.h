#pragma once
// One key of the on-screen keyboard: a press writes the key's character into the next empty
// slot of the answer display, after the key's click has sounded; when no empty slot is left
// the word goes to be checked.

#include <string>

#include "platform/runtime/Component.h"

namespace zr {

class InstintiateCareaux;
class SoundPlayer;

class ClavierButtons : public ComponentOf<ClavierButtons> {
 public:
  static constexpr std::string_view kClassName = "ClavierButtons";
  std::span<const Operation> Operations() const override;

  std::string character;  // what the key types: one letter
  bool tashkeel = true;
  bool hinduNumbers = true;

  ClavierButtons() = default;
  ClavierButtons(const ClavierButtons& other)
      : ComponentOf(other),
        character(other.character),
        tashkeel(other.tashkeel),
        hinduNumbers(other.hinduNumbers) {}

  void Awake() override;
  void OnEnable() override;

  void ClickCharacter();

  // Counts the press and writes the character (or keeps it while a selection is presented),
  // without the click: what a physical key does while the on-screen keyboard is hidden.
  void Write();
  // Writes a character kept during a presentation into the slots now open.
  void WriteKept();

  // Key tasks started and not yet finished (tests and the script driver wait on this).
  int PendingPresses() const { return Pending; }

 private:
  Task selectionSound();

  std::string aa;
  InstintiateCareaux* instintiateCareaux = nullptr;
  SoundPlayer* Source = nullptr;
  int Pending = 0;
};

}  // namespace zr
