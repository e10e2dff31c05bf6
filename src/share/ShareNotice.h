#pragma once
// The desktop's word after a share: where the picture was kept and that the text with the
// store link is on the clipboard, with a button that opens the picture. It closes by its
// button or after a while.

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

struct ShareOutcome;
class Text;

class ShareNotice : public ComponentOf<ShareNotice> {
 public:
  static constexpr std::string_view kClassName = "ShareNotice";
  static constexpr std::string_view kSavedAndCopied = "حُفظت الصورة ونُسخ نص المشاركة مع رابط المتجر";
  static constexpr std::string_view kSaved = "حُفظت الصورة";
  static constexpr double kShownSeconds = 10.0;
  std::span<const Operation> Operations() const override;

  Text* Message = nullptr;  // what was done, shaped
  Text* Where = nullptr;    // the picture's path, as is

  void Show(const ShareOutcome& outcome);
  void OpenPicture();
  void Close();

  const std::string& Picture() const { return SavedPicture; }

 private:
  std::string SavedPicture;
};

}  // namespace zr
