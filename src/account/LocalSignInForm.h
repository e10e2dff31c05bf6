#pragma once
// The in-game form of local profiles: shown while the local sign-in service waits for the
// player (LocalProfiles::FormRequested), with a button per known profile (up to four, the newest
// last) on the "sign in" panel and a name and an e-mail field on the "new profile" panel
// (UIManager switches them). It also turns the spinner while a sign-in is under way.

#include <array>
#include <span>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class Button;
class GoogleSignInDemo;
class InputField;
class LocalProfiles;
class Text;
class UIManager;

class LocalSignInForm : public ComponentOf<LocalSignInForm> {
 public:
  static constexpr std::string_view kClassName = "LocalSignInForm";
  std::span<const Operation> Operations() const override;
  static constexpr std::size_t kProfileButtons = 4;

  GameObject* Form = nullptr;  // the overlay holding both panels
  UIManager* Panels = nullptr;
  std::array<Button*, kProfileButtons> ProfileButtons{};
  std::array<Text*, kProfileButtons> ProfileCaptions{};
  InputField* NameField = nullptr;
  InputField* EmailField = nullptr;
  GameObject* Spinner = nullptr;  // carries rota
  GoogleSignInDemo* SignInFlow = nullptr;

  void Start() override;
  void Update() override;

  void ChooseProfile1() { Choose(0); }
  void ChooseProfile2() { Choose(1); }
  void ChooseProfile3() { Choose(2); }
  void ChooseProfile4() { Choose(3); }
  void CreateProfile();
  void Cancel();

 private:
  LocalProfiles* Service() const;
  void Open(const LocalProfiles& service);
  void Choose(std::size_t button);
  std::size_t FirstShown = 0;  // the profile on the first button
};

}  // namespace zr
