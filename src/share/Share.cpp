/*
 * Runs a share as one task spread over several frames: wait for the frame to end, save the
 * picture, hand it over with the text, then wait for the focus. The isProcessing flag spans the
 * task and blocks further presses, so every way out of it has to go through Finish; OnDisable
 * clears the flag when the task is cut short.
 */
#include "share/Share.h"

#include <filesystem>

#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/share/ShareBridge.h"
#include "platform/ui/ScreenCapture.h"
#include "share/ShareNotice.h"
#include "shell/Persistent.h"

namespace zr {

std::span<const Operation> Share::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(Share, ShareBtnPress)};
  return kOperations;
}

std::string Share::ShareText(std::string_view link_store) {
  return std::string(kInvitation) + std::string(link_store);
}

void Share::Start() {
  persistent = runtime().FindObjectOfType<Persistent>();
  // If no state object is found the button stays visible.
  if (persistent && persistent->store != Store::PlayStoree) gameObject().SetActive(false);
}

// The task stops with the button (its panel hidden): the next press must be able to share.
void Share::OnDisable() {
  isProcessing = false;
}

void Share::ShareBtnPress() {
  if (isProcessing) return;
  StartTask(TakeScreenshotAndShare());
}

void Share::Finish() {
  isProcessing = false;
}

Task Share::TakeScreenshotAndShare() {
  isProcessing = true;
  co_await WaitForEndOfFrame();

  const std::string destination =
      (std::filesystem::path(runtime().Settings().DataPath) / kScreenshotName).string();
  ScreenCapture* capture = runtime().services().Capture;
  // A missing capture service becomes a failed Status, so both failures share the error path
  // below.
  Status captured = capture ? capture->Capture(destination, kSizeFactor)
                            : Status(Error{"screen capture failed: this run draws no screen"});
  if (!captured) {
    log::Error(captured.ErrorMessage());
    Finish();
    co_return;
  }
  co_await WaitForSecondsRealtime(0.3);

  // Without a share service there is no sheet to open (as in the editor): only the picture.
  if (ShareBridge* bridge = runtime().services().Share) {
    // Read at the time of sharing; without a state object the text is the invitation alone.
    const std::string link = persistent ? persistent->LinkStore : std::string();
    Result<ShareOutcome> shared =
        bridge->Share({destination, ShareText(link), std::string(kChooserTitle)});
    if (!shared) {
      log::Error(shared.ErrorMessage());
      Finish();
      co_return;
    }
    // An empty SavedPicture means there is no kept file to tell the player about, so no notice is
    // shown.
    if (notice && !shared.Value().SavedPicture.empty()) notice->Show(shared.Value());
    co_await WaitForSecondsRealtime(1.0);
  }
  // OnApplicationFocus sets this flag; the second's wait above gives a share sheet time to take
  // the focus before it is tested.
  co_await WaitUntil([this] { return isFocus; });
  Finish();
}

}  // namespace zr
