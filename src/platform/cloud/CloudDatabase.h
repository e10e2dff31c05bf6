#pragma once
// The hosted realtime JSON tree database, as the game sees it: a reference to a node, built
// child by key from the root, read as raw JSON or replaced by raw JSON, asynchronously.
//
//   db.Root().Child("New_Data_Saved").Child(user_id).Read([](CloudRead read) { ... });
//
// Completions may run on a worker thread of the backend, or on the calling thread before the
// call returns. A completion must not touch game state directly: it hands its result to the
// main thread (a queue or a flag read every frame). The database outlives its references.
//
// A key that breaks the key rules (CloudPath.h) makes the operation fail with an error; it
// never reaches the backend, so it can never name another node.

#include <functional>
#include <string>
#include <string_view>

#include "platform/cloud/CloudPath.h"

namespace zr {

// "No such node" and "the read failed" are different results.
struct CloudRead {
  bool Failed = false;  // the read did not happen; ErrorText says why
  std::string ErrorText;
  bool Exists = false;        // the node holds a value
  std::string Json = "null";  // the node's value; "null" when it does not exist or failed
};

struct CloudWrite {
  bool Failed = false;
  std::string ErrorText;
};

using CloudReadDone = std::function<void(CloudRead)>;
using CloudWriteDone = std::function<void(CloudWrite)>;

class CloudDatabase;

class CloudRef {
 public:
  CloudRef Child(std::string_view key) const;
  const CloudPath& Path() const { return Keys; }

  // Reads the node's JSON. Sparse lists come back as arrays with null in the gaps
  // (CloudLists.h), whatever the backend. The completion may be empty.
  void Read(CloudReadDone done) const;
  // Replaces the node by the JSON value (null deletes it). Invalid JSON fails and writes
  // nothing. The completion may be empty.
  void Write(std::string json, CloudWriteDone done) const;

 private:
  friend class CloudDatabase;
  CloudRef(CloudDatabase* database, CloudPath keys) : Database(database), Keys(std::move(keys)) {}

  CloudDatabase* Database;
  CloudPath Keys;
};

class CloudDatabase {
 public:
  virtual ~CloudDatabase() = default;
  CloudRef Root() { return CloudRef(this, {}); }

  // The backend's side, called through CloudRef with a path that keeps the key rules and a
  // completion that is never empty.
  virtual void ReadNode(const CloudPath& path, CloudReadDone done) = 0;
  virtual void WriteNode(const CloudPath& path, std::string json, CloudWriteDone done) = 0;
  // Blocks until the requests asked so far have ended, or max_seconds have passed: at exit,
  // so that a last write is not dropped with the client. A client that answers at once has
  // nothing to wait for.
  virtual void Settle(double max_seconds) { (void)max_seconds; }
};

}  // namespace zr
