// upload --cloud DB --key N FILE: the authoring grid in FILE becomes level N of the cloud
// ("levels"/"level"/N), without its number and photo fields. A grid that breaks a grid rule is
// not uploaded: players would download it and never be able to open it. Nor is a level past the
// end of the cloud's grids (level N - 1 missing): the gap would spoil every player's download.
// message --cloud DB TEXT: the message record {"Not":TEXT} replaces "Message".
//
// DB is local (cloud.json in the data folder; --data-dir DIR as the game takes it), local:PATH,
// or an http(s) base address. An access token for the server is taken from the environment
// variable ZERUNDA_CLOUD_TOKEN, never from the command line (which other users can see).

#include <cstdlib>
#include <future>
#include <iostream>
#include <optional>

#include "Commands.h"
#include "GridFiles.h"
#include "data/RecordJson.h"
#include "platform/cloud/OpenCloud.h"
#include "shell/AuthoringUpload.h"

namespace zr::grids {

namespace {

struct CloudArgs {
  std::string Cloud;
  std::string DataDir;
  std::string Key;
  std::vector<std::string> Rest;
};

std::optional<CloudArgs> ParseCloudArgs(std::string_view command, const Args& args,
                                        bool takes_key) {
  CloudArgs parsed;
  bool options_done = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!options_done && arg == "--") {
      options_done = true;
    } else if (!options_done &&
               (arg == "--cloud" || arg == "--data-dir" || (takes_key && arg == "--key"))) {
      if (i + 1 == args.size())
        return BadArgs(command, std::string(arg) + " needs a value"), std::nullopt;
      std::string& slot = arg == "--cloud" ? parsed.Cloud
                          : arg == "--key" ? parsed.Key
                                           : parsed.DataDir;
      slot = args[++i];
    } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
      return BadArgs(command, "unknown option '" + std::string(arg) + "'"), std::nullopt;
    } else {
      parsed.Rest.emplace_back(arg);
    }
  }
  if (parsed.Cloud.empty()) return BadArgs(command, "--cloud DB is needed"), std::nullopt;
  const std::string_view db = parsed.Cloud;
  if (db != "local" && !(db.rfind("local:", 0) == 0 && db.size() > 6) &&
      db.rfind("http://", 0) != 0 && db.rfind("https://", 0) != 0) {
    return BadArgs(command, "--cloud takes local, local:PATH or an http:// or https:// address"),
           std::nullopt;
  }
  if (takes_key && parsed.Key.empty()) return BadArgs(command, "--key N is needed"), std::nullopt;
  if (parsed.Rest.size() != 1) {
    return BadArgs(command, takes_key ? "upload takes one FILE" : "message takes one TEXT"),
           std::nullopt;
  }
  return parsed;
}

std::unique_ptr<CloudDatabase> Open(const CloudArgs& args) {
  Result<DataFolder> folder = DataFolder::Open(args.DataDir);
  if (!folder) {
    std::cerr << "zerunda-grids: " << folder.ErrorMessage() << "\n";
    return nullptr;
  }
  CloudSettings settings;
  if (const char* token = std::getenv("ZERUNDA_CLOUD_TOKEN")) settings.AccessToken = token;
  Result<std::unique_ptr<CloudDatabase>> cloud = OpenCloud(args.Cloud, folder.Value(), settings);
  if (!cloud) {
    std::cerr << "zerunda-grids: " << cloud.ErrorMessage() << "\n";
    return nullptr;
  }
  return std::move(cloud).Value();
}

// Runs the write and waits for its completion (which comes on the cloud's worker thread).
template <class Start>
CloudWrite Wait(Start start) {
  std::promise<CloudWrite> promise;
  std::future<CloudWrite> result = promise.get_future();
  start([&promise](CloudWrite write) { promise.set_value(std::move(write)); });
  return result.get();
}

}  // namespace

int RunUpload(const Args& args) {
  std::optional<CloudArgs> parsed = ParseCloudArgs("upload", args, /*takes_key=*/true);
  if (!parsed) return kExitBadArgs;
  if (!IsGridKey(parsed->Key))
    return BadArgs("upload", "--key takes a grid index in decimal digits (0, 1, 12...)");

  const std::string& file = parsed->Rest[0];
  Result<Mirvela> grid = ReadAuthoringGrid(file);
  if (!grid) {
    std::cerr << grid.ErrorMessage() << "\n";
    return kExitFaults;
  }
  std::vector<GridFault> faults = ValidateLevel(MirvelaToLevel(grid.Value()));
  if (!faults.empty()) {
    for (const GridFault& fault : faults) PrintFault(std::cerr, file, fault);
    std::cerr << "zerunda-grids: " << file << " not uploaded: the grid breaks the rules above\n";
    return kExitFaults;
  }

  std::unique_ptr<CloudDatabase> cloud = Open(*parsed);
  if (!cloud) return kExitFaults;
  CloudWrite write = Wait([&](CloudWriteDone done) {
    UploadLevel(*cloud, parsed->Key, grid.Value(), std::move(done));
  });
  if (write.Failed) {
    std::cerr << "zerunda-grids: level " << parsed->Key
              << " not added to the cloud database: " << write.ErrorText << "\n";
    return kExitFaults;
  }
  std::cout << "level " << parsed->Key << " added to the cloud database at levels/level/"
            << parsed->Key << "\n";
  return kExitOk;
}

int RunMessage(const Args& args) {
  std::optional<CloudArgs> parsed = ParseCloudArgs("message", args, /*takes_key=*/false);
  if (!parsed) return kExitBadArgs;
  std::unique_ptr<CloudDatabase> cloud = Open(*parsed);
  if (!cloud) return kExitFaults;
  Message message{parsed->Rest[0]};
  CloudWrite write =
      Wait([&](CloudWriteDone done) { UploadMessage(*cloud, message, std::move(done)); });
  if (write.Failed) {
    std::cerr << "zerunda-grids: message not added to the cloud database: " << write.ErrorText
              << "\n";
    return kExitFaults;
  }
  std::cout << "message added to the cloud database at Message\n";
  return kExitOk;
}

}  // namespace zr::grids
