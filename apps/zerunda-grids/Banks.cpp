/*
 * Finds the clue bank files and merges them into one bank. A command passes LoadBanks either its
 * own list or the one from BundledBankFiles, whose lookup failures simply give an empty list.
 * LoadBanks turns that empty list into an error.
 */
#include "Banks.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/storage/AssetFolder.h"
#include "platform/storage/Files.h"

namespace zr::grids {

std::vector<std::string> BundledBankFiles() {
  std::vector<std::string> files;
  const Result<AssetFolder> assets = AssetFolder::Locate({});
  if (!assets) return files;
  std::error_code error;
  // With an error code the iterator does not throw when the folder cannot be opened; the loop then
  // runs zero times.
  for (const auto& file :
       std::filesystem::directory_iterator(assets.Value().File(AssetFolder::kCluesFolder), error)) {
    if (file.path().extension() == ".tsv") files.push_back(file.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

Result<gridgen::ClueBank> LoadBanks(const std::vector<std::string>& files) {
  if (files.empty())
    return Error{"no clue bank: none given and none in the bundled assets' clues folder"};
  gridgen::ClueBank bank;
  for (const std::string& path : files) {
    Result<std::string> text = ReadWholeFile(path);
    if (!text) return Error{text.ErrorMessage()};
    // A bad line costs only that line; the author sees each one.
    for (const std::string& problem : bank.AddTsv(text.Value(), path))
      std::cerr << "warning: " << problem << "\n";
  }
  return bank;
}

}  // namespace zr::grids
