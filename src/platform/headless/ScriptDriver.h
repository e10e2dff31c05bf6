#pragma once
// Runs a script against a running game: frames run only inside commands; each command that
// waits has a limit and fails when it is reached. Game time advances with the frames; the
// limits of the until- commands are measured on a real clock, so that answers from other
// threads (network, cloud) have time to arrive while frames run.
//
// Run returns the exit status: 0 when the script ran to its end, 1 when a line failed; the
// line and the reason go to the error stream.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/headless/FrameRunner.h"
#include "platform/headless/Script.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/ScriptHooks.h"

namespace zr {

class Button;

// The compact JSON of the dump's KEY (dotted keys reach inside objects), or null when the dump
// has no such key.
std::optional<std::string> DumpValue(std::string_view dump, std::string_view key);

class ScriptDriver {
 public:
  // A swipe's selection and a typed key settle within this much game time.
  static constexpr double kSettleSeconds = 10.0;

  // real_clock times the until- limits; null: the machine's steady clock.
  ScriptDriver(FrameRunner& game, ScriptHooks hooks, std::ostream& out, std::ostream& err,
               const Clock* real_clock = nullptr);

  int Run(std::string_view script, std::string_view source_name);

 private:
  // The reason a command failed, or empty when it succeeded.
  std::string Execute(const ScriptCommand& command);
  bool RunUntilReal(const std::function<bool()>& done, double seconds);
  bool RunUntilGame(const std::function<bool()>& done, double seconds);
  Button* ClickableButton(std::string_view class_name, std::string_view operation) const;
  std::string ClickButton(Button* button, const std::string& what);
  std::string Press(long index);
  std::string Drag(long index);
  std::string Release();
  std::string Type(const std::string& text);
  std::string OpenLastLink();

  FrameRunner& Game;
  ScriptHooks Hooks;
  std::ostream& Out;
  std::ostream& Err;
  SteadyClock Steady;
  const Clock& Real;
  std::size_t LinksBrowsed = 0;
};

}  // namespace zr
