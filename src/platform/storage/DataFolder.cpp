/*
 * Turns the game's fixed file names into paths inside one folder and passes reads and writes on to
 * the whole-file functions. Opening settles the path first and then creates the folder, so a
 * DataFolder made by Open starts with an existing directory. Each access by name goes through
 * FilePath, which is the one place where names are checked.
 */
#include "platform/storage/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/storage/Files.h"

namespace zr {
namespace {

constexpr std::string_view kAppFolder = "zerunda";

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// A lone "/" is kept, so the root does not turn into an empty path; "/data//" becomes "/data".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// mkdir -p; the folders it makes are private to the player (0700).
Status MakeFolders(const std::string& path) {
  for (size_t at = 1; at <= path.size(); ++at) {
    // Stops at each slash and at the end: "/home/a/b" makes "/home", "/home/a" and "/home/a/b".
    // Starting at 1 skips the empty prefix before a leading slash.
    if (at != path.size() && path[at] != '/') continue;
    std::string prefix = path.substr(0, at);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      return Error{"cannot create the data folder " + path + ": " + ErrnoText(errno)};
    }
  }
  struct stat info;
  // mkdir also answers EEXIST for a plain file, so the final path is checked here. stat follows
  // links, so a link to a folder is accepted.
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return Error{"the data folder " + path + " is not a folder"};
  }
  return Success();
}

}  // namespace

Result<std::string> DataFolder::ResolvePath(std::string_view explicit_dir) {
  if (!explicit_dir.empty()) return WithoutTrailingSlashes(std::string(explicit_dir));
  std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
  // A relative value would depend on the working directory, so it is passed over as if unset.
  if (!xdg.empty() && xdg.front() == '/') {
    return WithoutTrailingSlashes(xdg) + "/" + std::string(kAppFolder);
  }
  std::string home = EnvOrEmpty("HOME");
  if (home.empty()) {
    return Error{"no data folder: neither XDG_DATA_HOME nor HOME is set; use --data-dir"};
  }
  return WithoutTrailingSlashes(home) + "/.local/share/" + std::string(kAppFolder);
}

Result<DataFolder> DataFolder::Open(std::string_view explicit_dir) {
  Result<std::string> path = ResolvePath(explicit_dir);
  if (!path) return Error{path.ErrorMessage()};
  Status made = MakeFolders(path.Value());
  if (!made) return Error{made.ErrorMessage()};
  return DataFolder(std::move(path).Value());
}

Result<std::string> DataFolder::FilePath(std::string_view name) const {
  std::string_view plain = name;
  // Only one slash goes: "/a.json" becomes "a.json", while "//a.json" still holds a slash and is
  // refused below.
  if (!plain.empty() && plain.front() == '/') plain.remove_prefix(1);
  for (char c : plain) {
    // Checked before the other rules because their messages quote the name, and this one does not.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return Error{"refused a file name: it contains a control character"};
    }
  }
  auto refuse = [&](std::string_view why) {
    std::string shown(plain.substr(0, 64));
    return Error{"refused file name \"" + shown + "\": " + std::string(why)};
  };
  if (plain.empty()) return refuse("empty");
  // Refused anywhere in the name, so "a..b" fails too.
  if (plain.find("..") != std::string_view::npos) return refuse("contains \"..\"");
  if (plain.find_first_of("/\\") != std::string_view::npos)
    return refuse("contains a path separator");
  if (plain == ".") return refuse("names the folder");
  return Folder + "/" + std::string(plain);
}

bool DataFolder::Exists(std::string_view name) const {
  Result<std::string> path = FilePath(name);
  // A refused name reads as absent; callers that must tell the two apart ask FilePath first.
  return path && FileExists(path.Value());
}

Result<std::string> DataFolder::Read(std::string_view name) const {
  Result<std::string> path = FilePath(name);
  if (!path) return path;
  return ReadWholeFile(path.Value());
}

Status DataFolder::Write(std::string_view name, std::string_view content) const {
  Result<std::string> path = FilePath(name);
  if (!path) return Error{path.ErrorMessage()};
  return ReplaceFile(path.Value(), content);
}

}  // namespace zr
