/*
 * Splits a written shortcut into modifier flags and the key name left after them, without checking
 * that such a key exists.
 */
#include "platform/ui/KeyChord.h"

#include <cctype>

namespace zr {
namespace {

// Only the text is folded to lower case, so the prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

Result<KeyChord> ParseKeyChord(std::string_view text) {
  KeyChord chord;
  struct Prefix {
    std::string_view Text;
    bool KeyChord::*Flag;
  };
  static constexpr Prefix kPrefixes[] = {
      {"ctrl+", &KeyChord::Ctrl}, {"shift+", &KeyChord::Shift}, {"alt+", &KeyChord::Alt}};
  // A pass that strips a prefix is followed by another, so order is free and a repeated prefix
  // just sets its flag again.
  for (bool taken = true; taken;) {
    taken = false;
    for (const Prefix& prefix : kPrefixes) {
      if (!StartsWithNoCase(text, prefix.Text)) continue;
      text.remove_prefix(prefix.Text.size());
      chord.*prefix.Flag = true;
      taken = true;
    }
  }
  if (text.empty()) return Error{"missing the key name"};
  chord.Name = std::string(text);
  return chord;
}

}  // namespace zr
