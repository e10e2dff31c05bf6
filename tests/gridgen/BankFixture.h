#pragma once
// The bundled clue bank, loaded once for all tests that build grids.

#include <filesystem>
#include <string>

#include "gridgen/ClueBank.h"
#include "platform/storage/Files.h"

namespace zr::gridgen::test {

inline const ClueBank& BundledBank() {
  static const ClueBank bank = [] {
    ClueBank loaded;
    for (const auto& file : std::filesystem::directory_iterator(ZR_ASSET_DIR "/clues")) {
      if (file.path().extension() != ".tsv") continue;
      const Result<std::string> text = ReadWholeFile(file.path().string());
      if (text) (void)loaded.AddTsv(text.Value(), file.path().filename().string());
    }
    return loaded;
  }();
  return bank;
}

}  // namespace zr::gridgen::test
