#pragma once
// The clue banks the build and lint commands read: the files given with --bank, else
// every .tsv file of the bundled clues folder, in name order so that a seed gives the
// same grid wherever the tool runs.

#include <string>
#include <vector>

#include "gridgen/ClueBank.h"
#include "platform/Result.h"

namespace zr::grids {

// The bundled banks, clues/*.tsv of the asset folder, sorted by name; none when the
// assets are not found.
std::vector<std::string> BundledBankFiles();

// Reads the banks into one; each rejected line is printed as "warning: FILE:LINE: WHAT".
// Fails when a file cannot be read.
Result<gridgen::ClueBank> LoadBanks(const std::vector<std::string>& files);

}  // namespace zr::grids
