#pragma once
// What the game tells a driver (the script driver, the window's keys) about itself, for the
// commands that know the board, the keyboard and the game's state. A hook left empty makes its
// commands fail with a clear reason.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/KeyChord.h"

namespace zr {

class Button;
class TouchBinder;

struct ScriptHooks {
  // The touch binder of board cell I, or null when the board has no such cell.
  std::function<TouchBinder*(int index)> Cell;
  // The selection made by the last slide has been shown or refused.
  std::function<bool()> SelectionSettled;
  // The on-screen key that types that character (one UTF-8 character), or null.
  std::function<Button*(std::string_view character)> Key;
  // The last key press has written its character (or dropped it).
  std::function<bool()> KeyWritten;
  // The delete key, or null.
  std::function<Button*()> DeleteKey;
  // A point over the board (layout units), where `wheel` turns the wheel; none: no board.
  std::function<std::optional<Vec2>()> WheelPoint;
  // A physical key press: an SDL key name with optional ctrl+, shift+, alt+ prefixes. The
  // reason it cannot be pressed, or empty.
  std::function<std::string(std::string_view keys)> PhysicalKey;
  // A text-input event, delivered as the window delivers it. Empty when the run has no window.
  std::function<Status(std::string_view text)> TextInput;
  // One line of JSON with the game's state.
  std::function<std::string()> Dump;
  // Writes the current frame as a PNG; empty when the run has no renderer.
  std::function<Status(const std::string& path)> Screenshot;
  // How many links the game has opened in this run (the headless run records them).
  std::function<std::size_t()> LinksOpened;
  // Plays the system browser for the last link opened: requests it and follows its redirects,
  // to addresses on this machine only. Blocks until the browser's last page has come.
  std::function<Status()> BrowseLastLink;
};

}  // namespace zr
