#pragma once
// The embedded database: one JSON tree kept in one file, the file replaced atomically after
// every change. Shared by the game's embedded cloud and by zerunda-cloud serve. Thread-safe.
//
// On first use (no file) the tree is seeded with the bundled grids as its "levels" node and
// written out. A file that cannot be read as a tree is moved aside (logged) and treated as
// missing. A change whose file write fails is undone: the tree stays as the file has it.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/cloud/JsonTree.h"

namespace zr {

// The outcome of a change. Either way a failed change leaves the tree and the file as they were.
struct CloudChange {
  bool Refused = false;    // the request broke the rules: not JSON, a bad key, too deep
  bool NotStored = false;  // the file could not be written
  std::string ErrorText;
  bool Ok() const { return !Refused && !NotStored; }
};

class CloudFile {
 public:
  // seed_grids_path: a grids record file for "levels" on first use; empty for no seed.
  static Result<std::unique_ptr<CloudFile>> Open(std::string path,
                                                 const std::string& seed_grids_path);
  // A tree kept in memory only, seeded the same way: for a run whose file cannot be written.
  static std::unique_ptr<CloudFile> InMemory(const std::string& seed_grids_path);

  Result<std::string> Get(const CloudPath& path) const;
  CloudChange Set(const CloudPath& path, std::string_view json);
  // Replaces the children named in the JSON object; null deletes that child.
  CloudChange Patch(const CloudPath& path, std::string_view json);
  CloudChange Delete(const CloudPath& path);

  // Empty for a tree in memory.
  const std::string& Path() const { return FilePath; }

 private:
  explicit CloudFile(std::string path) : FilePath(std::move(path)) {}
  template <class Change>
  CloudChange Apply(Change change);
  Status Seed(const std::string& seed_grids_path);
  void SeedTree(const std::string& seed_grids_path);

  const std::string FilePath;
  mutable std::mutex Mutex;
  JsonTree Tree;
};

}  // namespace zr
