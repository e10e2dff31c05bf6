#pragma once
// The login badge of the menu: the player's initials and "Connected" when the player entered
// signed in with a name, else the plain badge and "Not Connected". Its button opens the
// account screen (the "Persistent" scene).

#include <span>
#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class Button;
class Image;
class Text;

class LogoName : public ComponentOf<LogoName> {
 public:
  static constexpr std::string_view kClassName = "LogoName";
  std::span<const Operation> Operations() const override;

  static constexpr std::string_view kConnected = "Connected";
  static constexpr std::string_view kNotConnected = "Not Connected";

  Button* buttonLogin = nullptr;
  Text* textInside = nullptr;   // the initials
  Text* textOutside = nullptr;  // the state word
  std::string logo0;            // sprite of the not-connected badge
  std::string logo1;            // sprite of the connected badge

  void OnEnable() override;
  void Signin();

  // The image the badge draws on: its own object's, else the nearest ancestor's.
  Image* BadgeImage() const;
  const std::string& ShownName() const { return name; }

 private:
  std::string name;
  bool Bound = false;
};

}  // namespace zr
