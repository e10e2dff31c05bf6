/*
 * Works out both buttons' state from the label texts in every active frame instead of listening
 * for changes, so a text cleared by DeleteInfo counts from the next Update on.
 */
#include "account/InputTextController.h"

#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zr {

std::span<const Operation> InputTextController::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(InputTextController, DeleteInfo)};
  return kOperations;
}

void InputTextController::Update() {
  if (!go) return;
  if (UserText && UserButton)
    UserButton->Interactable = Utf16Length(UserText->Value) >= kMinimumUnits;
  if (RoomText && NumberText && RoomButton) {
    const std::string& number = NumberText->Value;
    // Compared as text, not as a number, so "02", "2 " and an empty label keep RoomButton off.
    const bool players = number == "2" || number == "3" || number == "4" || number == "5";
    RoomButton->Interactable = Utf16Length(RoomText->Value) >= kMinimumUnits && players;
  }
}

void InputTextController::DeleteInfo() {
  for (Text* label : {UserText, RoomText, NumberText})
    if (label) label->Value.clear();
}

}  // namespace zr
