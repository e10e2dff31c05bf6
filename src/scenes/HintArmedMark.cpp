#include "scenes/HintArmedMark.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "shell/Demarage.h"

namespace zr {

void HintArmedMark::Update() {
  const bool armed = Demarage::PlayerWhantHelp;
  if (armed == Shown && (!Caption || Caption->ActiveSelf() == armed)) return;
  Shown = armed;
  if (Button) Button->Color = armed ? Armed : Normal;
  if (Caption) Caption->SetActive(armed);
}

}  // namespace zr
