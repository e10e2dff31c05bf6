#include "platform/cloud/OpenCloud.h"

#include "platform/cloud/EmbeddedCloud.h"
#include "platform/cloud/HttpCloud.h"
#include "platform/runtime/Log.h"
#include "platform/storage/StorageAlerts.h"

namespace zr {
namespace {

std::unique_ptr<CloudFile> OpenOrKeepInMemory(const std::string& path,
                                              const std::string& seed_grids_path) {
  Result<std::unique_ptr<CloudFile>> file = CloudFile::Open(path, seed_grids_path);
  if (file) return std::move(file).Value();
  log::Error(file.ErrorMessage() +
             ": this run keeps the cloud database in memory, and nothing of it is saved");
  RaiseStorageAlert(StorageAlert::CloudInMemory);
  return CloudFile::InMemory(seed_grids_path);
}

}  // namespace

Result<std::unique_ptr<CloudDatabase>> OpenCloud(std::string_view address, const DataFolder& folder,
                                                 const CloudSettings& settings) {
  if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0) {
    Result<std::unique_ptr<HttpCloud>> cloud = HttpCloud::Open(address, settings);
    if (!cloud) return Error{cloud.ErrorMessage()};
    return std::unique_ptr<CloudDatabase>(std::move(cloud).Value());
  }
  std::string path;
  if (address == "local") {
    Result<std::string> in_folder = folder.FilePath(kEmbeddedCloudFileName);
    if (!in_folder) return Error{in_folder.ErrorMessage()};
    path = std::move(in_folder).Value();
  } else if (address.rfind("local:", 0) == 0 && address.size() > 6) {
    path = std::string(address.substr(6));
  } else {
    return Error{"unknown cloud \"" + std::string(address.substr(0, 100)) +
                 "\": use local, local:PATH, or an http:// or https:// address"};
  }
  if (!settings.InMemoryWhenUnwritable) {
    Result<std::unique_ptr<CloudFile>> file = CloudFile::Open(path, settings.SeedGridsPath);
    if (!file) return Error{file.ErrorMessage()};
    return std::unique_ptr<CloudDatabase>(std::make_unique<EmbeddedCloud>(std::move(file).Value()));
  }
  // Nothing waits for the outcome: the file is read (or seeded) on the cloud's worker.
  return std::unique_ptr<CloudDatabase>(std::make_unique<EmbeddedCloud>(
      [path, seed = settings.SeedGridsPath] { return OpenOrKeepInMemory(path, seed); }));
}

}  // namespace zr
