// zerunda-grids: checks, formats and converts grid and progress files.

#include <exception>
#include <iostream>

#include "Commands.h"

namespace zr::grids {
namespace {

// The order here is the order in the help text. FindCommand returns pointers into this table and
// takes the first match, so the names have to differ.
constexpr Command kCommands[] = {
    {"check", "check [--as TYPE] FILE...",
     "validate each file: JSON, the record's shape, every grid rule", RunCheck},
    {"format", "format [--as TYPE] FILE",
     "print the record in its stored form (keys in order, compact)", RunFormat},
    {"convert", "convert FILE", "print the level made from an authoring grid (Mirvela) file",
     RunConvert},
    {"upload", "upload --cloud DB [--data-dir DIR] --key N FILE",
     "write the authoring grid in FILE as level N of the cloud (levels/level/N)", RunUpload},
    {"message", "message --cloud DB [--data-dir DIR] TEXT",
     "write the message record with TEXT at Message of the cloud", RunMessage},
    {"build",
     "build --size WxH [--seed N] [--bank FILE...] [--exclude FILE] [--difficulty MAX] [--number "
     "N]",
     "construct one grid from clue banks (default: the bundled ones) and print it as an authoring "
     "grid",
     RunBuild},
    {"lint", "lint [--window N] [--bank FILE...] FILE",
     "check the quality gates of every grid in FILE (pieces, crossings, two-letter answers, roots, "
     "clues, reuse within N grids, default 30)",
     RunLint},
    {"render", "render [--as TYPE] FILE [--grid N] [--count K] --out PNG",
     "draw grid N (default 0) with its answers as a PNG; --count K: grids N to N+K-1 on one sheet",
     RunRender},
};

// The caller picks the stream: standard output when help was asked for, standard error when the
// arguments were wrong.
void PrintUsage(std::ostream& out) {
  out << "usage:\n";
  for (const Command& command : kCommands) out << "  zerunda-grids " << command.Usage << "\n";
  out << "\ncommands:\n";
  for (const Command& command : kCommands)
    out << "  " << command.Name << ": " << command.Summary << "\n";
  out << "\nTYPE is levels, level, mirvela or progress; without --as it is told from the keys.\n"
         "DB is local (cloud.json in the data folder), local:PATH, or an http:// or https:// base "
         "address;\n"
         "a server's access token is read from ZERUNDA_CLOUD_TOKEN.\n"
         "Exit status: 0 valid or done, 1 faults found or the work failed, 2 bad arguments.\n";
}

// Handles help and unknown names itself and leaves the rest to the command, whose return value
// becomes the exit status.
int Main(const Args& args) {
  if (args.empty()) {
    PrintUsage(std::cerr);
    return kExitBadArgs;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintUsage(std::cout);
    return kExitOk;
  }
  const Command* command = FindCommand(args[0]);
  if (command == nullptr) {
    std::cerr << "zerunda-grids: unknown command '" << args[0] << "'\n";
    PrintUsage(std::cerr);
    return kExitBadArgs;
  }
  const Args rest(args.begin() + 1, args.end());
  // A help flag among the arguments is answered here, so the commands need not know it. The search
  // ends at "--", which lets "check -- -h" read a file named "-h".
  for (std::string_view arg : rest) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: zerunda-grids " << command->Usage << "\n" << command->Summary << "\n";
      return kExitOk;
    }
  }
  return command->Run(rest);
}

}  // namespace

// Returns null for a name that is not in the table; both callers test for it. The pointer stays
// valid for the whole run.
const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands)
    if (command.Name == name) return &command;
  return nullptr;
}

// Looks the usage up by name, so commands pass only their name and the reason. A name not in the
// table gets the reason alone. The returned status lets a command end with "return BadArgs(...)".
int BadArgs(std::string_view command, std::string_view why) {
  std::cerr << "zerunda-grids: " << why << "\n";
  if (const Command* found = FindCommand(command))
    std::cerr << "usage: zerunda-grids " << found->Usage << "\n";
  return kExitBadArgs;
}

}  // namespace zr::grids

int main(int argc, char** argv) {
  // An exception that escapes a command, such as a failed allocation, ends as one line and status
  // 1 instead of std::terminate.
  try {
    return zr::grids::Main(zr::grids::Args(argv + 1, argv + argc));
  } catch (const std::exception& e) {
    std::cerr << "zerunda-grids: " << e.what() << "\n";
    return zr::grids::kExitFaults;
  }
}
