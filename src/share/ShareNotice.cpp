/*
 * Shows the notice after a share and hides it again by button or timer. Show keeps the picture's
 * path, which OpenPicture later hands to the platform unless it is empty.
 */
#include "share/ShareNotice.h"

#include "platform/links/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/share/ShareBridge.h"
#include "platform/text/ArabicShaper.h"
#include "platform/ui/Text.h"

namespace zr {

std::span<const Operation> ShareNotice::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(ShareNotice, OpenPicture),
      ZR_OPERATION(ShareNotice, Close),
  };
  return kOperations;
}

void ShareNotice::Show(const ShareOutcome& outcome) {
  SavedPicture = outcome.SavedPicture;
  if (Message) Message->Value = ShapeArabic(outcome.TextCopied ? kSavedAndCopied : kSaved);
  if (Where) Where->Value = SavedPicture;
  gameObject().SetActive(true);
  // Drops the timer of an earlier notice, which would otherwise close this one before its own ten
  // seconds are up.
  CancelInvoke();
  Invoke("Close", kShownSeconds);
}

void ShareNotice::OpenPicture() {
  if (Application* app = runtime().services().App; app && !SavedPicture.empty())
    app->OpenFile(SavedPicture);
}

void ShareNotice::Close() {
  gameObject().SetActive(false);
}

}  // namespace zr
