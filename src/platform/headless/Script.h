#pragma once
// The script language that drives the game end to end: one command a line, `#` starts a
// comment, blank lines are skipped. A script is parsed whole before it runs, so a mistyped
// line fails before any frame is spent.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "platform/ui/Geometry.h"

namespace zr {

enum class ScriptOp {
  Frames,          // frames N
  Wait,            // wait S (game seconds)
  UntilScene,      // until-scene NAME [S]
  UntilShown,      // until-shown NAME [S]
  UntilClickable,  // until-clickable Class.Operation [S]
  Click,           // click Class.Operation
  Press,           // press I
  Drag,            // drag I
  Release,         // release
  Swipe,           // swipe A B
  Type,            // type TEXT
  Delete,          // delete
  Touch2,          // touch2 X0 Y0 DX0 DY0 X1 Y1 DX1 DY1
  Focus,           // focus 0|1
  Wheel,           // wheel DY [ctrl]
  Pointer,         // pointer down|move|up X Y
  Key,             // key KEYS
  Dump,            // dump
  Screenshot,      // screenshot FILE
  Until,           // until KEY VALUE [S]  (the dump's KEY equals the JSON VALUE)
  Sleep,           // sleep S (real seconds)
  Input,           // input NAME TEXT
  OpenLastLink,    // open-last-link
  Text,            // text TEXT
};

struct ScriptCommand {
  int Line = 0;        // 1-based
  std::string Source;  // the command as written, without its comment
  ScriptOp Op = ScriptOp::Frames;
  std::string Name;       // scene, object, text or file; for operations the class
  std::string Operation;  // for until: the JSON value, compact
  long Count = 0;         // frames; the cell of press and drag; the first cell of swipe
  long Second = 0;        // the second cell of swipe
  double Seconds = 0;     // wait, and the limit of the until- commands
  bool Flag = false;      // focus; ctrl of wheel
  double Amount = 0;      // the steps of wheel
  // pointer: Name is down, move or up; the pixel is Touches[0], Touches[1]
  std::array<float, 8> Touches{};
};

inline constexpr double kDefaultUntilSeconds = 30.0;

// The commands of a script, or the first faulty line as "line N: COMMAND: REASON".
Result<std::vector<ScriptCommand>> ParseScript(std::string_view text);

}  // namespace zr
