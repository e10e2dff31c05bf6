// check [--as TYPE] FILE...: every file parsed and validated; one line per fault.
// Progress files are also compared with the first grids record given alongside them;
// what the game would drop or make up is printed as warnings, which do not fail a check.

#include <iostream>

#include "GridFiles.h"

namespace zr::grids {

int RunCheck(const Args& args) {
  const std::optional<FileArgs> parsed = ParseFileArgs("check", args, /*allow_as=*/true);
  if (!parsed) return kExitBadArgs;

  bool all_valid = true;
  std::optional<Levels> grids;
  std::vector<std::pair<std::string, DataSaver>> progress_files;
  for (const std::string& file : parsed->Files) {
    Result<AnyRecord> record = LoadRecordFile(file, parsed->As);
    if (!record) {
      std::cout << file << ": " << record.ErrorMessage() << "\n";
      all_valid = false;
      continue;
    }
    const std::vector<GridFault> faults = ValidateAnyRecord(record.Value());
    for (const GridFault& fault : faults) PrintFault(std::cout, file, fault);
    if (!faults.empty()) {
      all_valid = false;
      continue;
    }
    std::cout << file << ": ok (" << GridCount(record.Value()) << " grids)\n";
    if (auto* levels = std::get_if<Levels>(&record.Value()); levels && !grids)
      grids = std::move(*levels);
    if (auto* saver = std::get_if<DataSaver>(&record.Value()))
      progress_files.emplace_back(file, std::move(*saver));
  }
  if (grids) {
    for (const auto& [file, saver] : progress_files)
      for (const GridFault& warning : CompareDataSaver(saver, *grids))
        PrintFault(std::cout, file, warning, "warning: ");
  }
  return all_valid ? kExitOk : kExitFaults;
}

}  // namespace zr::grids
