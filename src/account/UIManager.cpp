/*
 * Keeps one registered instance and swaps two panels, activating the wanted one before hiding the
 * other. A panel that was not set is skipped, and the other is still switched.
 */
#include "account/UIManager.h"

#include "platform/runtime/GameObject.h"

namespace zr {

UIManager* UIManager::Instance = nullptr;

std::span<const Operation> UIManager::Operations() const {
  static constexpr Operation kOperations[] = {
      ZR_OPERATION(UIManager, OpenLoginPanel),
      ZR_OPERATION(UIManager, OpenRegistrationPanel),
  };
  return kOperations;
}

void UIManager::CreateInstance() {
  if (Instance == nullptr) Instance = this;
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// Covers destruction without OnDestroy; the comparison keeps another manager's registration
// intact.
UIManager::~UIManager() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::OpenLoginPanel() {
  if (loginPanel) loginPanel->SetActive(true);
  if (registrationPanel) registrationPanel->SetActive(false);
}

void UIManager::OpenRegistrationPanel() {
  if (registrationPanel) registrationPanel->SetActive(true);
  if (loginPanel) loginPanel->SetActive(false);
}

}  // namespace zr
