/*
 * Saves the shared picture as a dated file and puts the text on the clipboard. Share finds the
 * folder, reads the whole picture, picks a name and writes the copy; a failure in one of these
 * returns an error before the clipboard is touched. Folder keeps its answer in Found once the
 * directory exists, so later shares skip the search, while a failed search is tried again.
 */
#include "platform/share/DesktopShareBridge.h"

#include <chrono>
#include <cstdio>
#include <system_error>

#include "platform/storage/Files.h"
#include "platform/ui/Clipboard.h"

namespace zr {

DesktopShareBridge::DesktopShareBridge(Clipboard* clipboard, FolderFinder pictures_folder,
                                       std::function<void()> sheet_closed)
    : Copy(clipboard),
      FindFolder(std::move(pictures_folder)),
      SheetClosed(std::move(sheet_closed)) {}

std::filesystem::path DesktopShareBridge::DatedName(const std::filesystem::path& folder,
                                                    const std::tm& when) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &when);
  const std::string base = std::string("Zerunda ") + stamp;
  std::filesystem::path name = folder / (base + ".png");
  std::error_code error;
  // Numbers start at 2 because the plain name counts as the first. If the check itself fails,
  // exists returns false and the current name is taken.
  for (int n = 2; std::filesystem::exists(name, error) && n < 1000; ++n)
    name = folder / (base + " " + std::to_string(n) + ".png");
  return name;
}

Result<std::filesystem::path> DesktopShareBridge::Folder() {
  if (!Found.empty()) return Found;
  if (!FindFolder) return Error{"no pictures folder"};
  Result<std::filesystem::path> found = FindFolder();
  if (!found) return found;
  std::error_code error;
  // A folder that is already there is no error, so this also serves the usual case.
  std::filesystem::create_directories(found.Value(), error);
  if (error)
    return Error{"cannot make the pictures folder " + found.Value().string() + ": " +
                 error.message()};
  Found = found.Value();
  return Found;
}

Result<ShareOutcome> DesktopShareBridge::Share(const ShareRequest& request) {
  Result<std::filesystem::path> folder = Folder();
  if (!folder) return Error{"share failed: " + folder.ErrorMessage()};
  Result<std::string> picture = ReadWholeFile(request.PicturePath);
  if (!picture) return Error{"share failed: " + picture.ErrorMessage()};

  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  const std::filesystem::path target = DatedName(folder.Value(), local);
  if (Status written = ReplaceFile(target.string(), picture.Value()); !written)
    return Error{"share failed: " + written.ErrorMessage()};

  ShareOutcome outcome;
  outcome.SavedPicture = target.string();
  // The text is the optional part: with no clipboard, or one that fails, the share still succeeds
  // and TextCopied stays false.
  outcome.TextCopied = Copy && Copy->SetText(request.Text).Ok();
  if (SheetClosed) SheetClosed();
  return outcome;
}

}  // namespace zr
