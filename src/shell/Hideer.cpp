/*
 * Looks up Persistent at each enabling; if none is found, the object stays visible.
 */
#include "shell/Hideer.h"

#include "platform/runtime/Runtime.h"
#include "shell/Persistent.h"

namespace zr {

void Hideer::OnEnable() {
  persistent = runtime().FindObjectOfType<Persistent>();
  if (persistent && persistent->store != Store::PlayStoree) gameObject().SetActive(false);
}

}  // namespace zr
