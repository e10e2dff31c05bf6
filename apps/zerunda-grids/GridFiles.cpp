/*
 * Turns a command's arguments into file names and an optional record kind, a file into a record,
 * and a fault into one line of text. A command calls ParseFileArgs first and hands its results to
 * LoadRecordFile. ParseFileArgs prints its own errors, while LoadRecordFile returns them for the
 * caller to print.
 */
#include "GridFiles.h"

#include "platform/storage/Files.h"

namespace zr::grids {

std::optional<FileArgs> ParseFileArgs(std::string_view command, const Args& args, bool allow_as) {
  FileArgs parsed;
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done && allow_as && arg == "--as") {
      // The comma runs BadArgs for its printing and drops its status; the caller sees nullopt.
      if (i + 1 == args.size()) return BadArgs(command, "--as needs a TYPE"), std::nullopt;
      parsed.As = RecordKindFromName(args[++i]);
      if (!parsed.As)
        return BadArgs(command, "unknown TYPE '" + std::string(args[i]) +
                                    "' (levels, level, mirvela or progress)"),
               std::nullopt;
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      return BadArgs(command, "unknown option '" + std::string(arg) + "'"), std::nullopt;
    } else {
      // A lone "-" also counts as a file name.
      parsed.Files.emplace_back(arg);
    }
  }
  if (parsed.Files.empty()) return BadArgs(command, "no FILE given"), std::nullopt;
  return parsed;
}

Result<AnyRecord> LoadRecordFile(const std::string& path, std::optional<RecordKind> kind) {
  Result<std::string> text = ReadWholeFile(path);
  if (!text) {
    // "cannot open PATH: reason": the line already starts with the path.
    std::string message = text.ErrorMessage();
    // "cannot open a.json: reason" becomes "cannot open: reason".
    const std::string named = " " + path + ":";
    if (const std::size_t at = message.find(named); at != std::string::npos)
      message.replace(at, named.size(), ":");
    return Error{std::move(message)};
  }
  return ReadAnyRecord(text.Value(), kind);
}

void PrintFault(std::ostream& out, std::string_view file, const GridFault& fault,
                std::string_view prefix) {
  out << file << ": ";
  // A negative Grid marks a fault outside any grid, and Entry is then not printed.
  if (fault.Grid >= 0) {
    out << "grid " << fault.Grid;
    if (fault.Entry >= 0) out << " entry " << fault.Entry;
    out << ": ";
  }
  out << prefix << fault.Text << "\n";
}

}  // namespace zr::grids
