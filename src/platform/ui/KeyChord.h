#pragma once
// A physical key press as a name and its modifiers: what shortcuts are matched on and what a
// script writes (`ctrl+equals`, `shift+h`, `BackSpace`). The name is the backend's key name;
// matching is done by the backend, which knows the names of its keys.

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace zr {

struct KeyChord {
  std::string Name;
  bool Ctrl = false;
  bool Shift = false;
  bool Alt = false;
  friend bool operator==(const KeyChord&, const KeyChord&) = default;
};

// "ctrl+shift+h" -> {h, ctrl, shift}. Prefixes in any order and case; the key name is what
// follows the last prefix ("ctrl++" is Ctrl with the plus key). Fails on an empty name.
Result<KeyChord> ParseKeyChord(std::string_view text);

}  // namespace zr
