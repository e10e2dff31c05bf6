/*
 * Compares two numbers of the Persistent instance anew in each Update, so nothing has to notify
 * it; without that instance nothing is waiting.
 */
#include "account/Notification.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "shell/Persistent.h"

namespace zr {

void Notification::Update() {
  const Persistent* state = Persistent::instance;
  const bool waiting = state && state->OldLastMirvela < state->NewLastMirvela;
  if (SigneText) SigneText->Value = std::to_string(waiting ? 1 : 0);
  if (anim) anim->SetEnabled(waiting);
}

}  // namespace zr
