#include "scenes/HideWithoutLink.h"

#include "platform/runtime/GameObject.h"

namespace zr {

void HideWithoutLink::OnEnable() {
  if (!Link || Link().empty()) gameObject().SetActive(false);
}

}  // namespace zr
