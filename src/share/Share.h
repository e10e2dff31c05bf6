#pragma once
// The share button: takes a picture of the screen (twice the window's size) and hands it with
// an invitation and the store link to the device's sharing. On a phone that is the share
// sheet; on a desktop the picture is kept in the pictures folder, the text goes to the
// clipboard and a notice says so. Only the builds for the main store show the button.
//
// One share at a time: presses while one is under way are ignored. It ends when the app has
// its focus back after the share sheet, or at once with one error line when the capture or
// the sharing fails.

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class Demarage;
class Persistent;
class ShareNotice;

class Share : public ComponentOf<Share> {
 public:
  static constexpr std::string_view kClassName = "Share";
  static constexpr std::string_view kInvitation = "Zerunda حملها من هنا: ";
  static constexpr std::string_view kChooserTitle = "Share your new score";
  static constexpr std::string_view kScreenshotName = "screenshot.png";
  static constexpr int kSizeFactor = 2;
  std::span<const Operation> Operations() const override;

  Demarage* demarage = nullptr;
  ShareNotice* notice = nullptr;  // tells the desktop player where the picture went

  void Start() override;
  void OnDisable() override;
  void OnApplicationFocus(bool focus) override { isFocus = focus; }

  void ShareBtnPress();

  bool IsProcessing() const { return isProcessing; }
  // The invitation followed directly by the store link.
  static std::string ShareText(std::string_view link_store);

 private:
  Task TakeScreenshotAndShare();
  void Finish();

  Persistent* persistent = nullptr;
  bool isProcessing = false;
  bool isFocus = false;
};

}  // namespace zr
