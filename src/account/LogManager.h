#pragma once
// The warning line: a short message the player sees for 3 s (offline, sign-in failed, a save
// that failed). Both scenes carry one; the first one created is `Instance` until it is
// destroyed with its scene, and the next one created takes its place.
//
//   if (LogManager::Instance) LogManager::Instance->ShowWarningText("...");
//   LogManager::ShowWarning("...");   // the same, and a no-op when no line exists
//
// Each call starts its own 3 s: a second message within 3 s replaces the text at once, and
// the first call's timer still hides the line 3 s after the first call.

#include <string>
#include <string_view>

#include "platform/runtime/Component.h"

namespace zr {

class Text;

class LogManager : public ComponentOf<LogManager> {
 public:
  static constexpr std::string_view kClassName = "LogManager";
  static constexpr double kShownSeconds = 3.0;

  static LogManager* Instance;
  // Shows the message through Instance, when there is one.
  static void ShowWarning(std::string message);

  Text* _warningText = nullptr;  // the line; its object is shown and hidden

  ~LogManager() override;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowWarningText(std::string message);
  // The text while the line is shown, else empty.
  std::string ShownText() const;

 private:
  Task ShowMessageAsync();
  bool Showing = false;
};

}  // namespace zr
