#pragma once
// The commands of zerunda-grids. Each one lives in its own file, takes the arguments
// that follow its name and returns the exit status. To add a command, declare its Run
// function here and add one line to the table in main.cpp.

#include <string_view>
#include <vector>

namespace zr::grids {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFaults = 1;  // faults found, or the work could not be done
inline constexpr int kExitBadArgs = 2;

using Args = std::vector<std::string_view>;

struct Command {
  std::string_view Name;
  std::string_view Usage;    // after "zerunda-grids "
  std::string_view Summary;  // one line for --help
  int (*Run)(const Args& args);
};

// The table, defined in main.cpp.
const Command* FindCommand(std::string_view name);

// Prints "zerunda-grids: WHY" and the command's usage to standard error; returns kExitBadArgs.
int BadArgs(std::string_view command, std::string_view why);

int RunCheck(const Args& args);
int RunFormat(const Args& args);
int RunConvert(const Args& args);
int RunUpload(const Args& args);
int RunMessage(const Args& args);
int RunBuild(const Args& args);
int RunRender(const Args& args);
int RunLint(const Args& args);

}  // namespace zr::grids
