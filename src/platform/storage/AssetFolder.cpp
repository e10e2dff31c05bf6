/*
 * Decides which folder the game reads its assets from, and makes file paths inside it. Locate
 * tries a folder it was told first, then the one installed beside the program, then the source
 * tree's; a folder counts when it holds the grids file. A told folder without that file is an
 * error, with no fallback to the others.
 */
#include "platform/storage/AssetFolder.h"

#include <algorithm>
#include <system_error>

namespace zr {
namespace {

bool HoldsAssets(const std::filesystem::path& folder) {
  std::error_code error;
  // The error_code form answers false for a folder that is missing or cannot be read, instead of
  // throwing.
  return std::filesystem::is_regular_file(folder / AssetFolder::kGridsFile, error);
}

std::filesystem::path RunningProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

bool InBuildTree(const std::filesystem::path& program) {
  std::error_code error;
  const std::filesystem::path build = std::filesystem::weakly_canonical(ZR_BUILD_DIR, error);
  if (error || program.empty()) return false;
  const std::filesystem::path at = std::filesystem::weakly_canonical(program, error);
  if (error) return false;
  // Compares whole path parts, not characters: "/src/build2/game" is not inside "/src/build".
  // Reaching the end of build means that all its parts lead the program's path.
  const auto [end, rest] = std::mismatch(build.begin(), build.end(), at.begin(), at.end());
  return end == build.end();
}

}  // namespace

Result<AssetFolder> AssetFolder::Locate(const std::filesystem::path& told,
                                        const std::filesystem::path& program) {
  if (!told.empty()) {
    if (!HoldsAssets(told))
      return Error{"no game assets in " + told.string() + " (it must hold " +
                   std::string(kGridsFile) + ")"};
    return AssetFolder(told);
  }
  const std::filesystem::path running = program.empty() ? RunningProgram() : program;
  if (!running.empty()) {
    // Two steps up from the program: "/usr/bin/game" gives "/usr/share/zerunda".
    const std::filesystem::path installed =
        running.parent_path().parent_path() / "share" / "zerunda";
    if (HoldsAssets(installed)) return AssetFolder(installed);
  }
  // A program of the build tree uses the source tree's assets; an installed or copied one
  // never does, so that it cannot pass for installed while it reads the checkout.
  if (InBuildTree(running) && HoldsAssets(ZR_SOURCE_ASSET_DIR))
    return AssetFolder(ZR_SOURCE_ASSET_DIR);
  return Error{
      "cannot find the game assets: give --assets DIR, or install the game (share/zerunda)"};
}

std::string AssetFolder::File(std::string_view relative) const {
  // The path must be relative, since joining an absolute one would drop Root.
  return (Root / relative).string();
}

}  // namespace zr
