#pragma once
// The desktop's clipboard: text put there can be pasted in any other program.

#include <string>

#include "platform/Result.h"

namespace zr {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual Status SetText(const std::string& text) = 0;
};

}  // namespace zr
