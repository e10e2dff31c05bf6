/*
 * Checks the choice at each enabling, not on every frame.
 */
#include "shell/HideIfNoConnected.h"

#include "shell/Persistent.h"

namespace zr {

void HideIfNoConnected::OnEnable() {
  if (Persistent::connected == Connected::No) gameObject().SetActive(false);
}

}  // namespace zr
