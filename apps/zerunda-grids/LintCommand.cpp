// lint [--window N] [--bank FILE...] FILE: the quality gates of every grid in a levels,
// level or authoring file, one line per fault, "FILE: grid G: WHAT". Roots come from the
// banks (the bundled ones when no --bank is given); an answer missing from them is its
// own root. The grid rules themselves are for `check`.

#include <charconv>
#include <iostream>

#include "Banks.h"
#include "Commands.h"
#include "GridFiles.h"
#include "gridgen/QualityGates.h"

namespace zr::grids {
namespace {

std::optional<std::vector<Level>> GridsOf(AnyRecord& record) {
  if (auto* levels = std::get_if<Levels>(&record)) return std::move(levels->level);
  if (auto* level = std::get_if<Level>(&record)) return std::vector<Level>{std::move(*level)};
  if (auto* mirvela = std::get_if<Mirvela>(&record))
    return std::vector<Level>{MirvelaToLevel(*mirvela)};
  return std::nullopt;
}

}  // namespace

int RunLint(const Args& args) {
  int window = gridgen::kReuseWindow;
  std::vector<std::string> banks, files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--window" || arg == "--bank") {
      if (i + 1 == args.size()) return BadArgs("lint", std::string(arg) + " needs a value");
      const std::string_view value = args[++i];
      if (arg == "--bank") {
        banks.emplace_back(value);
        continue;
      }
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), window);
      if (error != std::errc() || end != value.data() + value.size() || window < 0)
        return BadArgs("lint", "--window takes a number of grids, 0 or more");
    } else if (arg.size() > 1 && arg[0] == '-') {
      return BadArgs("lint", "unknown option '" + std::string(arg) + "'");
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.size() != 1)
    return BadArgs("lint", files.empty() ? "no FILE given" : "lint takes one FILE");
  if (banks.empty()) banks = BundledBankFiles();

  const std::string& file = files[0];
  Result<gridgen::ClueBank> bank = LoadBanks(banks);
  if (!bank) {
    std::cerr << "zerunda-grids: " << bank.ErrorMessage() << "\n";
    return kExitFaults;
  }
  Result<AnyRecord> record = LoadRecordFile(file, std::nullopt);
  if (!record) {
    std::cout << file << ": " << record.ErrorMessage() << "\n";
    return kExitFaults;
  }
  const std::optional<std::vector<Level>> grids = GridsOf(record.Value());
  if (!grids) {
    std::cout << file << ": holds progress, not grids\n";
    return kExitFaults;
  }
  const std::vector<gridgen::GateFault> faults =
      gridgen::SeriesGateFaults(*grids, gridgen::RootKeysOf(bank.Value().Entries()), window);
  for (const gridgen::GateFault& fault : faults)
    std::cout << file << ": grid " << fault.Grid << ": " << fault.Text << "\n";
  if (!faults.empty()) return kExitFaults;
  std::cout << file << ": ok (" << grids->size() << " grids pass the gates)\n";
  return kExitOk;
}

}  // namespace zr::grids
