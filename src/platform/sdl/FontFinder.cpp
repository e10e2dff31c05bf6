#include "platform/sdl/FontFinder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

namespace zr {
namespace {

namespace fs = std::filesystem;

struct FaceWish {
  const char* Regular;
  const char* Bold;
};

// Each role takes the first wish whose regular file exists.
constexpr FaceWish kLatin[] = {{"NotoSans-Regular.ttf", "NotoSans-Bold.ttf"},
                               {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}};
constexpr FaceWish kArabic[] = {{"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf"},
                                {"NotoNaskhArabic-Regular.ttf", "NotoNaskhArabic-Bold.ttf"},
                                {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}};
constexpr FaceWish kFallback[] = {{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}};
// In glyph lookup order.
constexpr std::span<const FaceWish> kRoles[] = {kLatin, kArabic, kFallback};

bool Wanted(std::string_view name) {
  for (std::span<const FaceWish> role : kRoles)
    for (const FaceWish& wish : role)
      if (name == wish.Regular || name == wish.Bold) return true;
  return false;
}

// Collects the wanted files under `folder` (symlinks to files count; symlinked folders are not
// entered, and unreadable ones are skipped). A font tree holds a thousand files and the game
// wants eight names: only those become paths.
void CollectWanted(const std::string& folder, std::vector<fs::path>& found) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    unsigned char type = entry->d_type;
    const std::string path = folder + "/" + entry->d_name;
    struct stat info {};
    if (type == DT_UNKNOWN) {
      if (::lstat(path.c_str(), &info) != 0) continue;
      type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
      if (type == DT_REG && !S_ISREG(info.st_mode)) continue;
    }
    if (type == DT_DIR) {
      CollectWanted(path, found);
    } else if (Wanted(name)) {
      if (type == DT_LNK && (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))) continue;
      if (type == DT_REG || type == DT_LNK) found.emplace_back(path);
    }
  }
  ::closedir(dir);
}

// Wanted file name to the first path found with it (folders in order, then path order).
std::map<std::string, fs::path> IndexFonts(std::span<const fs::path> folders) {
  std::map<std::string, fs::path> index;
  for (const fs::path& folder : folders) {
    std::vector<fs::path> found;
    CollectWanted(folder.string(), found);
    std::sort(found.begin(), found.end());
    for (fs::path& path : found) index.emplace(path.filename().string(), std::move(path));
  }
  return index;
}

// Only the regular file decides a wish: without it the wish is passed over even if its bold
// exists, and without a bold the regular path serves for both. On false, face is left untouched.
bool Pick(std::span<const FaceWish> wishes, const std::map<std::string, fs::path>& index,
          FontFace& face) {
  for (const FaceWish& wish : wishes) {
    const auto regular = index.find(wish.Regular);
    if (regular == index.end()) continue;
    const auto bold = index.find(wish.Bold);
    face.Regular = regular->second;
    face.Bold = bold != index.end() ? bold->second : regular->second;
    return true;
  }
  return false;
}

}  // namespace

std::vector<fs::path> SystemFontFolders() {
  std::vector<fs::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty variable counts as unset. XDG_DATA_HOME replaces ~/.local/share, but ~/.fonts is
  // added either way when HOME is set.
  if (data_home && *data_home)
    folders.emplace_back(fs::path(data_home) / "fonts");
  else if (home && *home)
    folders.emplace_back(fs::path(home) / ".local/share/fonts");
  if (home && *home) folders.emplace_back(fs::path(home) / ".fonts");
  return folders;
}

Result<FontFiles> FindFonts(std::span<const fs::path> folders) {
  const auto index = IndexFonts(folders);
  FontFiles files;
  for (std::span<const FaceWish> role : kRoles) {
    FontFace face;
    if (!Pick(role, index, face)) continue;
    const bool listed = std::any_of(files.Stack.begin(), files.Stack.end(),
                                    [&](const FontFace& f) { return f.Regular == face.Regular; });
    if (!listed) files.Stack.push_back(std::move(face));
  }
  // Latin alone cannot draw the game: Arabic must be there, by its own face or DejaVu.
  const bool arabic = std::any_of(files.Stack.begin(), files.Stack.end(), [](const FontFace& f) {
    const std::string name = f.Regular.filename().string();
    return name.find("Arabic") != std::string::npos || name == "DejaVuSans.ttf";
  });
  if (!arabic) {
    std::string searched;
    for (const fs::path& folder : folders)
      searched += (searched.empty() ? "" : ", ") + folder.string();
    return Error{
        "no font with Arabic letters found (looked for DejaVu Sans, Noto Sans Arabic, "
        "Noto Naskh Arabic in " +
        searched + "): install the Debian package fonts-dejavu-core"};
  }
  return files;
}

}  // namespace zr
