#pragma once
// The one way the programs open the cloud, from the text of --cloud:
//   local        the embedded database file "cloud.json" in the data folder
//   local:PATH   the embedded database file PATH
//   http://...   a server of the tree protocol (zerunda-cloud serve, or the hosted service)
//   https://...
// An embedded database is seeded from the bundled grids on first use (CloudSettings). One that
// falls back to memory (InMemoryWhenUnwritable) is opened on the cloud's worker as its first
// job, so OpenCloud returns at once; otherwise the file is opened before it returns.

#include <memory>
#include <string_view>

#include "platform/Result.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudSettings.h"
#include "platform/storage/DataFolder.h"

namespace zr {

inline constexpr std::string_view kEmbeddedCloudFileName = "cloud.json";

Result<std::unique_ptr<CloudDatabase>> OpenCloud(std::string_view address, const DataFolder& folder,
                                                 const CloudSettings& settings);

}  // namespace zr
