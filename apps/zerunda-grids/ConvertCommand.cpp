// convert FILE: the level made from an authoring grid. Grid faults of the result are
// reported on standard error; the level is printed all the same, for inspection.

#include <iostream>

#include "GridFiles.h"
#include "data/RecordJson.h"

namespace zr::grids {

int RunConvert(const Args& args) {
  const std::optional<FileArgs> parsed = ParseFileArgs("convert", args, /*allow_as=*/false);
  if (!parsed) return kExitBadArgs;
  if (parsed->Files.size() != 1) return BadArgs("convert", "convert takes one FILE");

  const std::string& file = parsed->Files[0];
  Result<AnyRecord> record = LoadRecordFile(file, std::nullopt);
  if (!record) {
    std::cerr << file << ": " << record.ErrorMessage() << "\n";
    return kExitFaults;
  }
  const auto* mirvela = std::get_if<Mirvela>(&record.Value());
  if (mirvela == nullptr) {
    std::cerr << file << ": not an authoring grid (it reads as "
              << RecordKindName(KindOf(record.Value())) << ")\n";
    return kExitFaults;
  }
  const Level level = MirvelaToLevel(*mirvela);
  for (const GridFault& fault : ValidateLevel(level))
    PrintFault(std::cerr, file, fault, "warning: ");
  std::cout << WriteRecord(level) << "\n";
  return kExitOk;
}

}  // namespace zr::grids
