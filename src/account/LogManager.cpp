#include "account/LogManager.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"

namespace zr {

LogManager* LogManager::Instance = nullptr;

void LogManager::ShowWarning(std::string message) {
  if (Instance) Instance->ShowWarningText(std::move(message));
}

void LogManager::Awake() {
  if (Instance == nullptr) Instance = this;
}

void LogManager::Start() {
  // A message given before the first frame stays up for its 3 s.
  if (_warningText && !Showing) _warningText->gameObject().SetActive(false);
}

void LogManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

// A runtime torn down whole (end of run, end of a test) destroys objects without OnDestroy.
LogManager::~LogManager() {
  if (Instance == this) Instance = nullptr;
}

void LogManager::ShowWarningText(std::string message) {
  if (!_warningText) return;
  _warningText->Value = std::move(message);
  StartTask(ShowMessageAsync());
}

std::string LogManager::ShownText() const {
  if (!_warningText || !_warningText->gameObject().ActiveInHierarchy()) return {};
  return _warningText->Value;
}

Task LogManager::ShowMessageAsync() {
  Showing = true;
  _warningText->gameObject().SetActive(true);
  co_await WaitForSeconds(kShownSeconds);
  _warningText->gameObject().SetActive(false);
}

}  // namespace zr
