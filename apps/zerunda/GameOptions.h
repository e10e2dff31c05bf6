#pragma once
// The game's command line:
//   zerunda [--data-dir DIR] [--cloud DB] [--offline] [--probe URL] [--test] [--seed N]
//           [--headless] [--script FILE|-] [--size WxH] [--assets DIR] [--ads KIND]
//           [--store NAME] [--store-link URL|none] [--developer-link URL|none]
//           [--accounts local|oidc:URL]
// Options may also be written --name=value. A repeated option keeps its last value.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/GameSettings.h"
#include "platform/Result.h"

namespace zr {

inline constexpr int kExitScriptFailed = 1;
inline constexpr int kExitBadArguments = 2;

// The desktop command line: the game's settings plus how this program runs them.
struct GameOptions : GameSettings {
  std::string Script;  // empty: none; "-": standard input
  int Width = 720;
  int Height = 1280;
  bool Help = false;
};

// The arguments after the program's name. An error names the faulty argument.
Result<GameOptions> ParseGameOptions(std::span<const std::string_view> args);
// The --help text.
std::string GameOptionsHelp();

}  // namespace zr
