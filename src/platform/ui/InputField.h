#pragma once
// A one-line text field: its text is exactly what its Text label (`TextComponent`) holds, so a
// form guard can read the label; a second label shows the placeholder while the field is empty. A
// press on the field's button focuses it; typed text goes to the focused field (the window routes
// keys there before the board's keyboard), and a script sets the text with `input NAME TEXT`.

#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class Text;

class InputField : public ComponentOf<InputField> {
 public:
  static constexpr std::string_view kClassName = "InputField";
  std::span<const Operation> Operations() const override;

  // The field that typed text goes to, or null.
  static InputField* Focused;

  Text* TextComponent = nullptr;
  Text* PlaceholderText = nullptr;  // optional
  std::string Placeholder;
  std::size_t MaxUnits = 64;  // UTF-16 units; longer text is cut at a whole character

  const std::string& Value() const { return Current; }
  // Replaces the text (invalid UTF-8 is refused: false).
  bool SetText(std::string_view text);
  bool Append(std::string_view text);
  void Backspace();  // removes the last character

  void Focus();  // bound to the field's own button
  void Start() override { Show(); }
  void OnDisable() override;
  ~InputField() override;

 private:
  void Show();
  std::string Current;
};

}  // namespace zr
