#pragma once
// Where the bundled assets (grids, built-in progress, clue banks) are. A program finds them
// once at start: the folder it was told (--assets), else PREFIX/share/zerunda when the program
// runs from PREFIX/bin (an installed game), else, for a program of the build tree itself, the
// source tree it was built from. A folder counts only when it holds the bundled grids.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace zr {

class AssetFolder {
 public:
  // `told` empty: look beside the program, then in the build tree. `program` is the running
  // program's path (empty: found through /proc/self/exe).
  static Result<AssetFolder> Locate(const std::filesystem::path& told,
                                    const std::filesystem::path& program = {});
  // A folder taken as it is, unchecked (tests).
  explicit AssetFolder(std::filesystem::path path) : Root(std::move(path)) {}

  const std::filesystem::path& Path() const { return Root; }
  // PATH/relative, as text for the file functions.
  std::string File(std::string_view relative) const;

  // The bundled grids; their presence is what makes a folder an asset folder.
  static constexpr std::string_view kGridsFile = "grids/levels.json";
  static constexpr std::string_view kProgressFile = "progress.json";
  static constexpr std::string_view kCluesFolder = "clues";

 private:
  std::filesystem::path Root;
};

}  // namespace zr
