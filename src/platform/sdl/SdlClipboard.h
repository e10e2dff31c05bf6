#pragma once
// The clipboard through SDL: needs SDL's video (a window, or the offscreen driver) to be up.

#include "platform/ui/Clipboard.h"

namespace zr {

class SdlClipboard : public Clipboard {
 public:
  Status SetText(const std::string& text) override;
};

}  // namespace zr
