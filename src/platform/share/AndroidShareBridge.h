#pragma once
// The phone's share sheet, reached through the Java runtime: an ACTION_SEND intent with the
// picture as its stream and the text as its extra text, in a chooser started from the running
// activity. The picture goes as a content:// address of the app's file provider with read
// access granted to the receiver: another app cannot open a file:// address of ours (Android
// refuses to hand one out since version 7).

#include <string>

#include "platform/share/JavaBridge.h"
#include "platform/share/ShareBridge.h"

namespace zr {

class AndroidShareBridge : public ShareBridge {
 public:
  static constexpr std::string_view kPictureType = "image/png";

  // authority: the file provider's, as the app's manifest declares it; the provider must
  // serve the folder the pictures are in.
  AndroidShareBridge(JavaBridge& java, std::string authority)
      : Java(java), Authority(std::move(authority)) {}

  Result<ShareOutcome> Share(const ShareRequest& request) override;

 private:
  Status StartChooser(const ShareRequest& request);

  JavaBridge& Java;
  std::string Authority;
};

}  // namespace zr
