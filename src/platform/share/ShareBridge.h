#pragma once
// Hands a picture and a text to whatever the device shares with: the phone's share sheet, or
// on a desktop the pictures folder and the clipboard. Main thread only.

#include <string>

#include "platform/Result.h"

namespace zr {

struct ShareRequest {
  std::string PicturePath;  // a PNG file
  std::string Text;         // goes with the picture
  std::string Title;        // of the share sheet
};

// What became of a share, for the game to tell the player. A phone's share sheet speaks for
// itself: both stay empty there.
struct ShareOutcome {
  std::string SavedPicture;  // where a copy of the picture was kept
  bool TextCopied = false;   // the text is on the clipboard
};

class ShareBridge {
 public:
  virtual ~ShareBridge() = default;
  // Opens the share; the app may lose the focus to it and regain it when it closes.
  virtual Result<ShareOutcome> Share(const ShareRequest& request) = 0;
};

}  // namespace zr
