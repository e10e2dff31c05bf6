#include "platform/cloud/CloudDatabase.h"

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
  Database->ReadNode(Keys, std::move(done));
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
