#pragma once
// Finds the system fonts the game draws with: a Latin face, an Arabic face (with the Arabic
// presentation forms, which shaped text is made of) and a broad fallback, each in regular and
// bold. Preference: Noto Sans / Noto Sans Arabic / Noto Naskh Arabic, then DejaVu Sans,
// which alone covers everything. Only file names are matched, under the given folders.

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/Result.h"

namespace zr {

struct FontFace {
  std::filesystem::path Regular;
  std::filesystem::path Bold;  // the regular file when no bold one exists
};

struct FontFiles {
  // In the order a glyph is looked for: Latin first, then Arabic, then the fallback.
  // Faces found twice (DejaVu serving as more than one) are listed once.
  std::vector<FontFace> Stack;
};

// The usual font folders of a Linux desktop: /usr/share/fonts, /usr/local/share/fonts,
// $XDG_DATA_HOME/fonts or ~/.local/share/fonts, ~/.fonts.
std::vector<std::filesystem::path> SystemFontFolders();

// Fails, naming the Debian package to install, when no usable face is found.
Result<FontFiles> FindFonts(std::span<const std::filesystem::path> folders);

}  // namespace zr
