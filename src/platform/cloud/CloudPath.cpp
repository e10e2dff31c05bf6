/*
 * Checks keys and paths against the limits of the cloud tree and joins a path into text. A path
 * check tests the number of keys first, then each key in order, and returns the first error it
 * meets.
 */
#include "platform/cloud/CloudPath.h"

#include <simdjson.h>

namespace zr {

Status CheckCloudKey(std::string_view key) {
  if (key.empty()) return Error{"invalid cloud key: empty"};
  if (key.size() > kCloudKeyMaxBytes) {
    return Error{"invalid cloud key: longer than " + std::to_string(kCloudKeyMaxBytes) + " bytes"};
  }
  for (char c : key) {
    // As a signed char, a UTF-8 byte above 0x7f would be negative and pass for a control
    // character.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f)
      return Error{"invalid cloud key: it holds a control character"};
    if (std::string_view(".$#[]/").find(c) != std::string_view::npos) {
      return Error{std::string("invalid cloud key: it holds '") + c + "'"};
    }
  }
  if (!simdjson::validate_utf8(key.data(), key.size()))
    return Error{"invalid cloud key: not UTF-8"};
  return Success();
}

Status CheckCloudPath(const CloudPath& path) {
  // 31 keys pass and 32 fail; the empty path, which is the root, passes.
  if (path.size() >= kCloudMaxDepth) {
    return Error{"invalid cloud path: " + std::to_string(kCloudMaxDepth) + " keys or more"};
  }
  for (const std::string& key : path) {
    Status checked = CheckCloudKey(key);
    if (!checked) return checked;
  }
  return Success();
}

std::string CloudPathText(const CloudPath& path) {
  std::string text;
  for (const std::string& key : path) {
    if (!text.empty()) text.push_back('/');
    text += key;
  }
  return text;
}

}  // namespace zr
