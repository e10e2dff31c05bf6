/*
 * Decides whether a request may use a node by trying one ground after another: open reading, the
 * admin token, then a user's own token. Check takes the token out of the header with BearerTokenOf
 * and asks TokenUsers last, for progress nodes alone.
 */
#include "platform/server/AccessRules.h"

#include <optional>

#include "platform/identity/Pkce.h"
#include "platform/server/TokenUsers.h"

namespace zr {

namespace {

constexpr std::string_view kProgress = "New_Data_Saved";

bool OpenToRead(const CloudPath& path) {
  return !path.empty() && (path[0] == "levels" || path[0] == "Message");
}

}  // namespace

std::string_view BearerTokenOf(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  if (header.size() <= kScheme.size()) return {};
  for (size_t i = 0; i < kScheme.size(); ++i) {
    // The scheme's name is case-insensitive.
    const char c = header[i];
    // Setting bit 0x20 lowers ASCII capitals: 'B' (0x42) becomes 'b' (0x62).
    if ((c | 0x20) != (kScheme[i] | 0x20)) return {};
  }
  std::string_view token = header.substr(kScheme.size());
  while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
  while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
  return token;
}

AccessRules::AccessRules(std::string admin_token, TokenUsers* users)
    : Admin(std::move(admin_token)), Users(users) {}

AccessVerdict AccessRules::Check(const CloudPath& path, NodeUse use,
                                 std::string_view authorization_header) const {
  if (use == NodeUse::Read && OpenToRead(path)) return AccessVerdict::Allowed;
  const std::string_view token = BearerTokenOf(authorization_header);
  if (token.empty()) return AccessVerdict::NoToken;
  if (!Admin.empty() && SecretsEqual(token, Admin)) return AccessVerdict::Allowed;
  // The second key must exist, as it names the owner. The progress node itself, with all users
  // below it, is thus left to the admin token.
  if (Users != nullptr && path.size() >= 2 && path[0] == kProgress) {
    std::optional<std::string> user = Users->UserOf(token);
    if (user && *user == path[1]) return AccessVerdict::Allowed;
  }
  return AccessVerdict::WrongToken;
}

}  // namespace zr
