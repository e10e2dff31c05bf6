#pragma once
// The persistent data folder: progress, grids, account, preferences. Files are named by the
// game's fixed names ("/DataSaveddd.json"); a name never leaves the folder.

#include <string>
#include <string_view>

#include "platform/Result.h"

namespace zr {

class DataFolder {
 public:
  // The folder's path: explicit_dir when given (--data-dir), else $XDG_DATA_HOME/zerunda when
  // that is an absolute path, else $HOME/.local/share/zerunda.
  static Result<std::string> ResolvePath(std::string_view explicit_dir);
  // Resolves the folder and creates it (with its parents) when missing.
  static Result<DataFolder> Open(std::string_view explicit_dir);

  const std::string& Path() const { return Folder; }

  // The full path of a file of the folder. A name is one plain file name, optionally after a
  // single leading "/"; names with "..", another "/", "\" or control characters are refused.
  Result<std::string> FilePath(std::string_view name) const;

  bool Exists(std::string_view name) const;
  Result<std::string> Read(std::string_view name) const;
  // Replaces the file atomically (see ReplaceFile); a failed write leaves the old file.
  Status Write(std::string_view name, std::string_view content) const;

 private:
  explicit DataFolder(std::string folder) : Folder(std::move(folder)) {}
  std::string Folder;
};

}  // namespace zr
