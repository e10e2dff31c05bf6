#pragma once
// Switches the local sign-in form between its two panels: "sign in" (pick a profile) and "new
// profile" (a display name and an e-mail). The first one created is `Instance` until it is
// destroyed; the next one created then takes its place.

#include <span>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class UIManager : public ComponentOf<UIManager> {
 public:
  static constexpr std::string_view kClassName = "UIManager";
  std::span<const Operation> Operations() const override;

  static UIManager* Instance;

  void SetPanels(GameObject* login, GameObject* registration) {
    loginPanel = login;
    registrationPanel = registration;
  }

  void Awake() override { CreateInstance(); }
  void OnDestroy() override;
  ~UIManager() override;

  void CreateInstance();
  void OpenLoginPanel();
  void OpenRegistrationPanel();

 private:
  GameObject* loginPanel = nullptr;
  GameObject* registrationPanel = nullptr;
};

}  // namespace zr
