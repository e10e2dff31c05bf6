/*
 * Compares Persistent's two last-grid indices on enabling and shows the button if they differ
 * upwards.
 */
#include "shell/ControllNew.h"

#include "shell/Persistent.h"

namespace zr {

void ControllNew::OnEnable() {
  Persistent* state = Persistent::instance;
  if (state && LoaderButton && state->OldLastMirvela < state->NewLastMirvela)
    LoaderButton->SetActive(true);
}

}  // namespace zr
