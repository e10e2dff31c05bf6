#pragma once
// Who may read and write which node of the served tree, always on:
//   levels (and below), Message   read: anyone          write: the admin token
//   New_Data_Saved/UID (and below) read and write: an ID token of user UID, or the admin token
//   anything else (the root too)  read and write: the admin token
// Tokens come as "Authorization: Bearer TOKEN". No token where one is needed is NoToken (401);
// a token that is not good for the node is WrongToken (403).

#include <string>
#include <string_view>

#include "platform/cloud/CloudPath.h"

namespace zr {

class TokenUsers;

enum class NodeUse { Read, Write };
enum class AccessVerdict { Allowed, NoToken, WrongToken };

class AccessRules {
 public:
  // users: null when no ID token is accepted (only the admin token).
  AccessRules(std::string admin_token, TokenUsers* users);

  AccessVerdict Check(const CloudPath& path, NodeUse use,
                      std::string_view authorization_header) const;

 private:
  const std::string Admin;
  TokenUsers* Users;
};

// The token of an "Authorization: Bearer TOKEN" header; empty when there is none.
std::string_view BearerTokenOf(std::string_view authorization_header);

}  // namespace zr
