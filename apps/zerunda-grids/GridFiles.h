#pragma once
// What the file commands share: the [--as TYPE] FILE... arguments, reading a file into a
// record, and printing faults as "FILE: grid G entry K: WHAT".

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "data/AnyRecord.h"
#include "data/GridValidator.h"
#include "platform/Result.h"

namespace zr::grids {

struct FileArgs {
  std::optional<RecordKind> As;
  std::vector<std::string> Files;
};

// Reads "[--as TYPE] FILE..." ("--" ends the options). On bad arguments prints why with
// the command's usage and returns nullopt.
std::optional<FileArgs> ParseFileArgs(std::string_view command, const Args& args, bool allow_as);

// The record in the file; the error names what went wrong without repeating the path.
Result<AnyRecord> LoadRecordFile(const std::string& path, std::optional<RecordKind> kind);

// "FILE: grid G entry K: WHAT", "FILE: grid G: WHAT" or "FILE: WHAT"; prefix goes before WHAT.
void PrintFault(std::ostream& out, std::string_view file, const GridFault& fault,
                std::string_view prefix = "");

}  // namespace zr::grids
