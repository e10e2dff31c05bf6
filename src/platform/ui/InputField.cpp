/*
 * Edits a one-line text held as UTF-8 but limited in UTF-16 units, and copies it to the labels
 * after each change. Focused is shared by all fields, so focusing one takes the focus from
 * another.
 */
#include "platform/ui/InputField.h"

#include "platform/text/Utf16.h"
#include "platform/ui/Text.h"

namespace zr {

InputField* InputField::Focused = nullptr;

std::span<const Operation> InputField::Operations() const {
  static constexpr Operation kOperations[] = {ZR_OPERATION(InputField, Focus)};
  return kOperations;
}

bool InputField::SetText(std::string_view text) {
  // Checked before clearing, so a refused text leaves the old one in place.
  if (!IsValidUtf8(text)) return false;
  Current.clear();
  return Append(text);
}

bool InputField::Append(std::string_view text) {
  if (!IsValidUtf8(text)) return false;
  std::size_t units = Utf16Length(Current);
  // The text is known to be valid here, so each decoded length is at least 1 and the loop ends.
  for (std::string_view rest = text; !rest.empty();) {
    Utf8Char decoded = DecodeUtf8(rest);
    const std::size_t width = decoded.CodePoint > 0xFFFF ? 2 : 1;
    // Line breaks and other control characters have no place in a one-line field.
    if (decoded.CodePoint >= 0x20 && decoded.CodePoint != 0x7F && units + width <= MaxUnits) {
      // A character that does not fit is skipped, not the rest: with one unit left, an emoji is
      // dropped but a letter after it still goes in.
      Current.append(rest.substr(0, decoded.Length));
      units += width;
    }
    rest.remove_prefix(decoded.Length);
  }
  Show();
  return true;
}

void InputField::Backspace() {
  if (Current.empty()) return;
  // Steps back over continuation bytes to the lead byte, so one whole code point is removed.
  std::size_t end = Current.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(Current[end]) & 0xC0) == 0x80) --end;
  Current.erase(end);
  Show();
}

void InputField::Focus() {
  Focused = this;
}

void InputField::OnDisable() {
  if (Focused == this) Focused = nullptr;
}

InputField::~InputField() {
  // Keeps the shared pointer from outliving the field it points to.
  if (Focused == this) Focused = nullptr;
}

void InputField::Show() {
  if (TextComponent) TextComponent->Value = Current;
  if (PlaceholderText) PlaceholderText->Value = Current.empty() ? Placeholder : std::string();
}

}  // namespace zr
