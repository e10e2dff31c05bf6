#pragma once
// The message the authoring upload writes to the cloud.

#include <string>

namespace zr {

struct Message {
  std::string Not;

  bool operator==(const Message&) const = default;
};

}  // namespace zr
