#include "platform/cloud/EmbeddedCloud.h"

namespace zr {

EmbeddedCloud::EmbeddedCloud(FileOpener open) {
  Worker.Post([this, open = std::move(open)] { File = open(); });
}

void EmbeddedCloud::ReadNode(const CloudPath& path, CloudReadDone done) {
  Worker.Post([this, path, done = std::move(done)] {
    CloudRead read;
    Result<std::string> json = File->Get(path);
    if (!json) {
      read.Failed = true;
      read.ErrorText = json.ErrorMessage();
    } else {
      read.Json = std::move(json).Value();
      // A missing node comes back as the text "null", so it counts as a successful read of
      // nothing, not as a failure.
      read.Exists = read.Json != "null";
    }
    done(std::move(read));
  });
}

void EmbeddedCloud::WriteNode(const CloudPath& path, std::string json, CloudWriteDone done) {
  Worker.Post([this, path, json = std::move(json), done = std::move(done)] {
    CloudChange written = File->Set(path, json);
    done(written.Ok() ? CloudWrite{} : CloudWrite{true, written.ErrorText});
  });
}

}  // namespace zr
