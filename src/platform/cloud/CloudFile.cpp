/*
 * Keeps a JSON tree in memory and mirrors it to one file. Open loads that file, or starts from the
 * seed when it is absent or does not parse. After that, reads are answered from memory, while Set,
 * Patch and Delete go through Apply, which changes the tree and rewrites the whole file under one
 * lock. An empty file path means memory only.
 */
#include "platform/cloud/CloudFile.h"

#include "platform/runtime/Log.h"
#include "platform/storage/CorruptFile.h"
#include "platform/storage/Files.h"

namespace zr {

Result<std::unique_ptr<CloudFile>> CloudFile::Open(std::string path,
                                                   const std::string& seed_grids_path) {
  std::unique_ptr<CloudFile> file(new CloudFile(std::move(path)));
  if (FileExists(file->FilePath)) {
    Result<std::string> text = ReadWholeFile(file->FilePath);
    // A file that cannot be read may still hold good data, so it is left in place and Open fails
    // instead of seeding over it.
    if (!text) return Error{"cloud database: " + text.ErrorMessage()};
    Result<JsonTree> tree = JsonTree::FromJson(text.Value());
    if (tree) {
      file->Tree = std::move(tree).Value();
      return file;
    }
    Result<std::string> moved = MoveAside(file->FilePath, tree.ErrorMessage());
    // Seeding would overwrite the bad file, so Open gives up if it could not be moved away.
    if (!moved) return Error{"cloud database: " + moved.ErrorMessage()};
  }
  Status seeded = file->Seed(seed_grids_path);
  if (!seeded) return Error{seeded.ErrorMessage()};
  return file;
}

std::unique_ptr<CloudFile> CloudFile::InMemory(const std::string& seed_grids_path) {
  std::unique_ptr<CloudFile> file(new CloudFile(""));
  // A failed seed is only logged; the caller still gets a working, empty database.
  file->SeedTree(seed_grids_path);
  return file;
}

void CloudFile::SeedTree(const std::string& seed_grids_path) {
  if (seed_grids_path.empty()) return;
  Result<std::string> grids = ReadWholeFile(seed_grids_path);
  if (!grids) {
    log::Error("cloud database not seeded: " + grids.ErrorMessage());
    return;
  }
  Status set = Tree.Set({"levels"}, grids.Value());
  if (!set) log::Error("cloud database not seeded: " + seed_grids_path + ": " + set.ErrorMessage());
}

// A missing or unreadable seed leaves the tree empty and the file unwritten, so that a later
// start with the bundled grids in place still seeds it.
Status CloudFile::Seed(const std::string& seed_grids_path) {
  SeedTree(seed_grids_path);
  if (Tree.Get({"levels"}).Value() == "null") return Success();
  Status written = ReplaceFile(FilePath, Tree.ToJson());
  if (!written) return Error{"cloud database: " + written.ErrorMessage()};
  log::Info("cloud database seeded with the bundled grids: " + FilePath);
  return Success();
}

Result<std::string> CloudFile::Get(const CloudPath& path) const {
  std::lock_guard lock(Mutex);
  return Tree.Get(path);
}

CloudChange CloudFile::Set(const CloudPath& path, std::string_view json) {
  return Apply([&] { return Tree.Set(path, json); });
}

CloudChange CloudFile::Patch(const CloudPath& path, std::string_view json) {
  return Apply([&] { return Tree.Patch(path, json); });
}

CloudChange CloudFile::Delete(const CloudPath& path) {
  return Apply([&] { return Tree.Delete(path); });
}

template <class Change>
CloudChange CloudFile::Apply(Change change) {
  std::lock_guard lock(Mutex);
  Status changed = change();
  // The first flag marks a change the tree refused, with no file write tried; the second, below,
  // marks one that was accepted but could not be written.
  if (!changed) return CloudChange{true, false, changed.ErrorMessage()};
  if (FilePath.empty()) return CloudChange{};
  Status written = ReplaceFile(FilePath, Tree.ToJson());
  if (written) return CloudChange{};
  // The old file is still in place: take the tree back from it.
  Result<std::string> text = ReadWholeFile(FilePath);
  Result<JsonTree> old = text ? JsonTree::FromJson(text.Value()) : Result<JsonTree>(JsonTree{});
  if (old)
    Tree = std::move(old).Value();
  else
    log::Error("cloud database: the change could not be undone: " + old.ErrorMessage());
  return CloudChange{false, true, "cloud database not written: " + written.ErrorMessage()};
}

}  // namespace zr
