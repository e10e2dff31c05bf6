/*
 * Gets the admin token from the environment, else from the file beside the tree, else by making
 * one and writing it there. A source that is present but too short ends in an error and does not
 * fall through to the next one.
 */
#include "platform/server/AdminToken.h"

#include "platform/identity/Pkce.h"
#include "platform/storage/Files.h"

namespace zr {

namespace {

constexpr size_t kMinTokenBytes = 16;

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  return text;
}

}  // namespace

Result<AdminToken> LoadAdminToken(const std::string& root_path, const char* from_environment) {
  // A variable set to empty text counts as unset.
  if (from_environment != nullptr && from_environment[0] != '\0') {
    std::string value = Trimmed(from_environment);
    if (value.size() < kMinTokenBytes)
      return Error{"ZERUNDA_CLOUD_ADMIN_TOKEN is shorter than 16 characters"};
    return AdminToken{std::move(value), ""};
  }
  const std::string path = root_path + ".admin-token";
  if (FileExists(path)) {
    Result<std::string> kept = ReadWholeFile(path);
    if (!kept) return Error{kept.ErrorMessage()};
    std::string value = Trimmed(std::move(kept).Value());
    if (value.size() < kMinTokenBytes)
      return Error{path + " holds no admin token of at least 16 characters"};
    return AdminToken{std::move(value), path};
  }
  std::string value = RandomUrlToken(32);
  Status written = ReplaceFile(path, value + "\n");  // private to the owner (0600)
  // A token that could not be stored is not returned, since the next start would make a different
  // one.
  if (!written) return Error{written.ErrorMessage()};
  return AdminToken{std::move(value), path};
}

}  // namespace zr
