/*
 * Runs a parsed script against a FrameRunner, one command after another, until one fails or a stop
 * signal is caught. Execute works through the engine, the pointer input or a hook and returns an
 * empty string or the reason for failure, which Run turns into a report and an exit code. Input is
 * first queued and then followed by a frame, which hands it to the game. Conditions are polled
 * between frames, against real time in RunUntilReal and game time in RunUntilGame. A command whose
 * hook is not set fails with a message.
 */
#include "platform/headless/ScriptDriver.h"

#include <chrono>
#include <limits>
#include <ostream>
#include <thread>

#include "platform/json/JsonDocument.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/TouchBinder.h"

namespace zr {
namespace {

// to_string gives six decimals, which are trimmed: 30.000000 becomes "30 s" and 0.500000 becomes
// "0.5 s". The point stops the trimming, so 0 keeps its digit.
std::string Seconds(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + " s";
}

}  // namespace

// Follows the key from the root, one object member per dot: "a.b" on {"a":{"b":[1, 2]}} gives
// "[1,2]". A missing member, a step into a value that is no object, or a dump that does not parse
// gives nullopt.
std::optional<std::string> DumpValue(std::string_view dump, std::string_view key) {
  Result<JsonDocument> document = JsonDocument::Parse(dump);
  if (!document) return std::nullopt;
  simdjson::dom::element at = document.Value().Root();
  for (std::size_t start = 0; start <= key.size();) {
    std::size_t dot = std::min(key.find('.', start), key.size());
    if (at.at_key(key.substr(start, dot - start)).get(at)) return std::nullopt;
    start = dot + 1;
  }
  return simdjson::minify(at);
}

ScriptDriver::ScriptDriver(FrameRunner& game, ScriptHooks hooks, std::ostream& out,
                           std::ostream& err, const Clock* real_clock)
    : Game(game),
      Hooks(std::move(hooks)),
      Out(out),
      Err(err),
      Real(real_clock ? *real_clock : Steady) {}

// Returns 0 when the whole script succeeded, 1 when it does not parse or a command fails, and 128
// plus the number for a signal, so 143 for SIGTERM (15).
int ScriptDriver::Run(std::string_view script, std::string_view source_name) {
  auto report = [&](const std::string& where_and_why) {
    log::Flush();
    Err << "script " << source_name << " " << where_and_why << std::endl;
    return 1;
  };
  Result<std::vector<ScriptCommand>> commands = ParseScript(script);
  if (!commands) return report(commands.ErrorMessage());
  for (const ScriptCommand& command : commands.Value()) {
    std::string fault = Execute(command);
    // Asked before the fault is looked at, because a wait cut short by the signal also returns a
    // fault and would be reported as the script's own failure.
    if (int signal = Game.StopSignal()) {
      // Every file the game wrote is complete: the run ends here, as the signal asks.
      report("stopped by signal " + std::to_string(signal) + " at line " +
             std::to_string(command.Line));
      return 128 + signal;
    }
    if (!fault.empty())
      return report("line " + std::to_string(command.Line) + ": " + command.Source + ": " + fault);
  }
  log::Flush();
  return 0;
}

std::string ScriptDriver::Execute(const ScriptCommand& command) {
  Runtime& engine = Game.Engine();
  switch (command.Op) {
    case ScriptOp::Frames:
      for (long i = 0; i < command.Count && !Game.StopSignal(); ++i) Game.RunFrame();
      return {};
    case ScriptOp::Wait:
      // The condition never holds, so only the time or a signal ends this, and the false result is
      // expected.
      RunUntilGame([] { return false; }, command.Seconds);
      return {};
    case ScriptOp::UntilScene:
      if (RunUntilReal([&] { return engine.ActiveSceneName() == command.Name; }, command.Seconds))
        return {};
      return "the active scene is '" + std::string(engine.ActiveSceneName()) + "' after " +
             Seconds(command.Seconds);
    case ScriptOp::UntilShown: {
      auto shown = [&] {
        for (GameObject* object : engine.AllObjects())
          if (object->Name() == command.Name && object->ActiveInHierarchy()) return true;
        return false;
      };
      if (RunUntilReal(shown, command.Seconds)) return {};
      return "no active object named " + command.Name + " after " + Seconds(command.Seconds);
    }
    case ScriptOp::UntilClickable:
      if (RunUntilReal([&] { return ClickableButton(command.Name, command.Operation) != nullptr; },
                       command.Seconds))
        return {};
      return "no active, pressable button bound to " + command.Name + "." + command.Operation +
             " after " + Seconds(command.Seconds);
    case ScriptOp::Click: {
      Button* button = ClickableButton(command.Name, command.Operation);
      if (!button)
        return "no active, pressable button bound to " + command.Name + "." + command.Operation;
      return ClickButton(button, "the button");
    }
    case ScriptOp::Press:
      return Press(command.Count);
    case ScriptOp::Drag:
      return Drag(command.Count);
    case ScriptOp::Release:
      return Release();
    case ScriptOp::Swipe: {
      if (!Hooks.SelectionSettled) return "the game tells no selection state";
      std::string fault = Press(command.Count);
      // Each step runs its own frame, so the game sees press, movement and release one after the
      // other; a fault skips the steps that remain.
      if (fault.empty()) fault = Drag(command.Second);
      if (fault.empty()) fault = Release();
      if (!fault.empty()) return fault;
      if (RunUntilGame(Hooks.SelectionSettled, kSettleSeconds)) return {};
      return "the selection was neither shown nor refused within " + Seconds(kSettleSeconds);
    }
    case ScriptOp::Type:
      return Type(command.Name);
    case ScriptOp::Delete: {
      if (!Hooks.DeleteKey) return "the game has no delete key";
      Button* key = Hooks.DeleteKey();
      if (!key) return "the game has no delete key";
      return ClickButton(key, "the delete key");
    }
    case ScriptOp::Touch2: {
      const auto& t = command.Touches;
      // Both fingers go in with one call, each as id, position and movement, and so share a frame.
      Game.Input().InjectTouches(
          {{0, {t[0], t[1]}, {t[2], t[3]}}, {1, {t[4], t[5]}, {t[6], t[7]}}});
      Game.RunFrame();
      return {};
    }
    case ScriptOp::Wheel: {
      std::optional<Vec2> over = Hooks.WheelPoint ? Hooks.WheelPoint() : std::nullopt;
      if (!over) return "the game shows no board to turn the wheel over";
      // The hook's point is not in pixels, so the screen mapping converts it first.
      Game.Input().Wheel(Game.Input().Screen().ToPixel(*over), static_cast<float>(command.Amount),
                         command.Flag);
      Game.RunFrame();
      return {};
    }
    case ScriptOp::Key: {
      if (!Hooks.PhysicalKey) return "this run has no keyboard";
      if (std::string fault = Hooks.PhysicalKey(command.Name); !fault.empty()) return fault;
      Game.RunFrame();
      return {};
    }
    case ScriptOp::Pointer: {
      // The mouse as the window delivers it: the main finger.
      PointerInput& input = Game.Input();
      const Vec2 pixel{command.Touches[0], command.Touches[1]};
      // ParseScript admits only these three names, so exactly one test holds.
      if (command.Name == "down") input.PointerDown(PointerInput::kMainFinger, pixel);
      if (command.Name == "move") input.PointerMove(PointerInput::kMainFinger, pixel);
      if (command.Name == "up") input.PointerUp(PointerInput::kMainFinger, pixel);
      Game.RunFrame();
      return {};
    }
    case ScriptOp::Text: {
      if (!Hooks.TextInput) return "this run has no keyboard (no window backend)";
      Status delivered = Hooks.TextInput(command.Name);
      if (!delivered) return delivered.ErrorMessage();
      Game.RunFrame();
      return {};
    }
    case ScriptOp::Focus:
      engine.SetApplicationFocus(command.Flag);
      Game.RunFrame();
      return {};
    case ScriptOp::Dump:
      if (!Hooks.Dump) return "the game gives no state to dump";
      Out << Hooks.Dump() << std::endl;
      return {};
    case ScriptOp::Until: {
      if (!Hooks.Dump) return "the game gives no state to dump";
      // Refreshed at each test, so that the failure text shows the value seen last.
      std::string last = "(no such key)";
      auto equal = [&] {
        std::optional<std::string> value = DumpValue(Hooks.Dump(), command.Name);
        last = value ? *value : "(no such key)";
        // Both sides are compact JSON compared as text: spacing is ignored, but the order of an
        // object's members counts.
        return value && *value == command.Operation;
      };
      if (RunUntilReal(equal, command.Seconds)) return {};
      return "the dump's " + command.Name + " is " + last + ", not " + command.Operation +
             ", after " + Seconds(command.Seconds);
    }
    case ScriptOp::Sleep: {
      // About 60 frames a second of real time, so that the game's clock and the machine's agree.
      const double start = Real.Now();
      // The frame comes before the time check, so sleep 0 still runs one. Due times are counted
      // from start, not from the previous frame, so a late frame shortens the next sleeps and
      // delays do not add up. With sleep 1, frame 60 is due at start + 1 and is waited for; frame
      // 61 is due later and ends the loop.
      for (long frame = 1;; ++frame) {
        Game.RunFrame();
        const double due = start + frame / 60.0;
        if (due > start + command.Seconds) break;
        const double ahead = due - Real.Now();
        if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
      }
      return {};
    }
    case ScriptOp::Input: {
      InputField* field = nullptr;
      // The loop does not stop at a match, so the last field found wins when several share the
      // name.
      for (InputField* candidate : engine.FindObjectsOfType<InputField>())
        if (candidate->gameObject().Name() == command.Name) field = candidate;
      if (!field) return "no active input field named " + command.Name;
      field->SetText(command.Operation);
      Game.RunFrame();
      return {};
    }
    case ScriptOp::Screenshot: {
      if (!Hooks.Screenshot)
        return "this run has no renderer (headless without one): no screenshot";
      Status written = Hooks.Screenshot(command.Name);
      if (!written) return written.ErrorMessage();
      return {};
    }
    case ScriptOp::OpenLastLink:
      return OpenLastLink();
  }
  return "unknown command";
}

// The condition is tested before the time, so one that already holds costs no frame, and one that
// comes true in the last frame still counts.
bool ScriptDriver::RunUntilReal(const std::function<bool()>& done, double seconds) {
  const double start = Real.Now();
  for (;;) {
    if (done()) return true;
    if (Real.Now() - start >= seconds || Game.StopSignal()) return false;
    Game.RunFrame();
  }
}

bool ScriptDriver::RunUntilGame(const std::function<bool()>& done, double seconds) {
  // Held by reference, since the loop must see the time that each frame moves on.
  const FrameTime& time = Game.Engine().Time();
  // The small slack absorbs rounding: six frames of 1/60 s may add up to slightly less than 0.1,
  // and without it a wait of 0.1 could run a seventh.
  const double end = time.UnscaledTime + seconds - 1e-9;
  for (;;) {
    if (done()) return true;
    if (time.UnscaledTime >= end || Game.StopSignal()) return false;
    Game.RunFrame();
  }
}

Button* ScriptDriver::ClickableButton(std::string_view class_name,
                                      std::string_view operation) const {
  // Searches anew at each call, so no button pointer is kept from one frame to the next while
  // waiting.
  for (Button* button : Game.Engine().FindObjectsOfType<Button>())
    if (button->IsPressable() && button->IsBoundTo(class_name, operation)) return button;
  return nullptr;
}

std::string ScriptDriver::ClickButton(Button* button, const std::string& what) {
  // Buttons that come from the DeleteKey and Key hooks have not been tested before this point.
  if (!button->IsPressable()) return what + " is not pressable";
  // Delivered at the input step, as a finger's click is.
  Game.Engine().PostInput([button] { button->Click(); });
  // Follows at once because the posted input holds a bare pointer, which must still be valid when
  // the frame uses it.
  Game.RunFrame();
  return {};
}

std::string ScriptDriver::OpenLastLink() {
  if (!Hooks.LinksOpened || !Hooks.BrowseLastLink) return "this run records no links";
  // The link may still be on its way (a sign-in reads the provider's address first): wait for
  // one opened since the last link browsed.
  if (!RunUntilReal([this] { return Hooks.LinksOpened() > LinksBrowsed; }, kDefaultUntilSeconds)) {
    return "the game opened no new link within " + Seconds(kDefaultUntilSeconds);
  }
  // Takes over the whole count, not one more: after two new links it becomes 2, and the next call
  // waits for a third. It is set before browsing, so a link that fails to open counts as used.
  LinksBrowsed = Hooks.LinksOpened();
  Status browsed = Hooks.BrowseLastLink();
  if (!browsed) return browsed.ErrorMessage();
  return {};
}

std::string ScriptDriver::Press(long index) {
  if (!Hooks.Cell) return "the game has no board cells";
  // The hook takes an int, so a larger index, such as 2147483648, is refused here instead of being
  // changed by the cast into another cell's.
  TouchBinder* cell =
      index <= std::numeric_limits<int>::max() ? Hooks.Cell(static_cast<int>(index)) : nullptr;
  if (!cell) return "the board has no cell " + std::to_string(index);
  Game.Input().PressBinder(*cell);
  Game.RunFrame();
  return {};
}

std::string ScriptDriver::Drag(long index) {
  if (!Hooks.Cell) return "the game has no board cells";
  // A slide continues a press, so one must have come before and not been released.
  if (!Game.Input().IsFingerDown(PointerInput::kMainFinger))
    return "no finger is down: press a cell first";
  TouchBinder* cell =
      index <= std::numeric_limits<int>::max() ? Hooks.Cell(static_cast<int>(index)) : nullptr;
  if (!cell) return "the board has no cell " + std::to_string(index);
  Game.Input().SlideBinder(*cell);
  Game.RunFrame();
  return {};
}

std::string ScriptDriver::Release() {
  if (!Game.Input().IsFingerDown(PointerInput::kMainFinger))
    return "no finger is down: press a cell first";
  Game.Input().ReleaseFinger();
  Game.RunFrame();
  return {};
}

std::string ScriptDriver::Type(const std::string& text) {
  if (!Hooks.Key || !Hooks.KeyWritten) return "the game has no on-screen keyboard";
  // Presses one key per decoded character; Length is in bytes, so a two-byte character moves rest
  // on by 2. A character without a key ends the typing, with those before it already written.
  for (std::string_view rest = text; !rest.empty();) {
    Utf8Char decoded = DecodeUtf8(rest);
    if (decoded.Length == 0) return "the text is not valid UTF-8";
    std::string_view character = rest.substr(0, decoded.Length);
    rest.remove_prefix(decoded.Length);
    Button* key = Hooks.Key(character);
    if (!key) return "no key types '" + std::string(character) + "'";
    std::string fault = ClickButton(key, "the key for '" + std::string(character) + "'");
    if (!fault.empty()) return fault;
    // The next key waits until this one has written, measured in game time.
    if (!RunUntilGame(Hooks.KeyWritten, kSettleSeconds))
      return "the key for '" + std::string(character) + "' did not write within " +
             Seconds(kSettleSeconds);
  }
  return {};
}

}  // namespace zr
