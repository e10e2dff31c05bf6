/*
 * Checks a node's path before passing a request to the backend, and normalises lists in the JSON
 * that comes back; a bad path completes at once, on the calling thread.
 */
#include "platform/cloud/CloudDatabase.h"

#include "platform/cloud/CloudLists.h"

namespace zr {

CloudRef CloudRef::Child(std::string_view key) const {
  CloudPath keys = Keys;
  keys.emplace_back(key);
  return CloudRef(Database, std::move(keys));
}

void CloudRef::Read(CloudReadDone done) const {
  if (!done) done = [](CloudRead) {};
  Status checked = CheckCloudPath(Keys);
  if (!checked) {
    CloudRead failed;
    failed.Failed = true;
    failed.ErrorText = checked.ErrorMessage();
    done(std::move(failed));
    return;
  }
  // Captures only the completion, not this, so a temporary reference may be gone when the answer
  // arrives.
  Database->ReadNode(Keys, [done = std::move(done)](CloudRead read) {
    if (!read.Failed && read.Exists) {
      Result<std::string> lists = SparseListsAsArrays(read.Json);
      if (lists) {
        read.Json = std::move(lists).Value();
      } else {
        // A failed conversion counts as a failed read; the reset also clears Exists and puts Json
        // back to "null".
        read = CloudRead{};
        read.Failed = true;
        read.ErrorText = lists.ErrorMessage();
      }
    }
    done(std::move(read));
  });
}

void CloudRef::Write(std::string json, CloudWriteDone done) const {
  if (!done) done = [](CloudWrite) {};
  Status checked = CheckCloudPath(Keys);
  if (!checked) {
    done(CloudWrite{true, checked.ErrorMessage()});
    return;
  }
  Database->WriteNode(Keys, std::move(json), std::move(done));
}

}  // namespace zr
