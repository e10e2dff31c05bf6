// format [--as TYPE] FILE: the record in its stored form, whatever the file's layout.

#include <iostream>

#include "GridFiles.h"

namespace zr::grids {

int RunFormat(const Args& args) {
  const std::optional<FileArgs> parsed = ParseFileArgs("format", args, /*allow_as=*/true);
  if (!parsed) return kExitBadArgs;
  if (parsed->Files.size() != 1) return BadArgs("format", "format takes one FILE");

  const std::string& file = parsed->Files[0];
  Result<AnyRecord> record = LoadRecordFile(file, parsed->As);
  if (!record) {
    std::cerr << file << ": " << record.ErrorMessage() << "\n";
    return kExitFaults;
  }
  std::cout << WriteAnyRecord(record.Value()) << "\n";
  return kExitOk;
}

}  // namespace zr::grids
