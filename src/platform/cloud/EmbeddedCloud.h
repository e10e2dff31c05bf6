#pragma once
// The default cloud: the embedded database file (CloudFile), read and written on one worker
// thread in asking order, completions on that thread. Destruction finishes every queued request
// first (the writes reach the file; their completions run), then stops the worker.

#include <functional>
#include <memory>

#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudFile.h"
#include "platform/net/SerialWorker.h"

namespace zr {

class EmbeddedCloud : public CloudDatabase {
 public:
  using FileOpener = std::function<std::unique_ptr<CloudFile>()>;

  explicit EmbeddedCloud(std::unique_ptr<CloudFile> file) : File(std::move(file)) {}
  // The file comes from `open`, the worker's first job: the caller goes on meanwhile, and
  // every request waits for it.
  explicit EmbeddedCloud(FileOpener open);
  EmbeddedCloud(const EmbeddedCloud&) = delete;
  EmbeddedCloud& operator=(const EmbeddedCloud&) = delete;

  void ReadNode(const CloudPath& path, CloudReadDone done) override;
  void WriteNode(const CloudPath& path, std::string json, CloudWriteDone done) override;

 private:
  std::unique_ptr<CloudFile> File;                    // used on the worker only
  SerialWorker Worker{SerialWorker::AtStop::Finish};  // last: starts after everything it uses
};

}  // namespace zr
