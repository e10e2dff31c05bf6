#include "account/LogoName.h"

#include "account/DisplayNames.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Persistent.h"

namespace zr {

std::span<const Operation> LogoName::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(LogoName, Signin)};
  return kOperations;
}

Image* LogoName::BadgeImage() const {
  for (GameObject* at = &gameObject(); at; at = at->Parent())
    if (Image* image = at->GetComponent<Image>()) return image;
  return nullptr;
}

void LogoName::OnEnable() {
  Persistent* state = Persistent::instance;
  // The badge always leads to the account screen, signed in or not: it is the only way back
  // there from the game. Bound once, however often the badge is shown.
  if (buttonLogin && !Bound) {
    buttonLogin->Bind(*this, "Signin");
    Bound = true;
  }
  Image* badge = BadgeImage();
  if (Persistent::connected == Connected::Yes && state) {
    name = state->UserName;
    state->user.UserName = state->UserName;
    state->user.UserEmail = state->UserEmail;
    if (!name.empty()) {
      if (badge) {
        badge->Sprite = logo1;
        badge->Color = {247, 181, 71, 255};
      }
      if (textInside) textInside->Value = Initials(name);
      if (textOutside) textOutside->Value = std::string(kConnected);
      return;
    }
  }
  if (badge) {
    badge->Sprite = logo0;
    badge->Color = {20, 20, 20, 255};
  }
  if (textInside) textInside->Value.clear();
  if (textOutside) textOutside->Value = std::string(kNotConnected);
}

void LogoName::Signin() {
  runtime().LoadScene("Persistent");
}

}  // namespace zr
