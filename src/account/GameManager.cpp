/*
 * Fills the label at start with Persistent's user name, or an empty name when Persistent does not
 * exist.
 */
#include "account/GameManager.h"

#include "platform/ui/Text.h"
#include "shell/Persistent.h"

namespace zr {

void GameManager::ShowMessage() {
  if (!messageText) return;
  const std::string name = Persistent::instance ? Persistent::instance->UserName : std::string();
  messageText->Value = "Welcome, " + name + " In our game scene";
}

}  // namespace zr
