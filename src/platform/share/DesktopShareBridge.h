#pragma once
// Sharing on a desktop, which has no share sheet: the picture is copied into the user's
// pictures folder under a dated name, the text goes to the clipboard, and the outcome says
// both, for the game to tell the player. The "sheet" closes at once: the app gets its focus
// back (sheet_closed), as on a phone when the sheet is dismissed.

#include <ctime>
#include <filesystem>
#include <functional>

#include "platform/share/ShareBridge.h"

namespace zr {

class Clipboard;

class DesktopShareBridge : public ShareBridge {
 public:
  using FolderFinder = std::function<Result<std::filesystem::path>()>;

  // clipboard may be null (no text is copied then); pictures_folder finds the folder once,
  // at the first share.
  DesktopShareBridge(Clipboard* clipboard, FolderFinder pictures_folder,
                     std::function<void()> sheet_closed);

  Result<ShareOutcome> Share(const ShareRequest& request) override;

  // "Zerunda 2026-12-24 17-45-12.png" in folder, or with " 2", " 3"... when taken.
  static std::filesystem::path DatedName(const std::filesystem::path& folder, const std::tm& when);

 private:
  Result<std::filesystem::path> Folder();

  Clipboard* Copy;
  FolderFinder FindFolder;
  std::function<void()> SheetClosed;
  std::filesystem::path Found;
};

}  // namespace zr
