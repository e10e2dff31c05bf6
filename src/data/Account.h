#pragma once
// The account of the player who signed in, kept in "/account_Path.json" so that the next start
// shows the player signed in. The empty account (all four fields empty) means nobody.

#include <string>

namespace zr {

struct Account {
  std::string UserName;  // display name, normalised by the sign-in flow
  std::string UserEmail;
  std::string UserID;        // names the player's progress node in the cloud
  std::string UserImageUrl;  // link to the player's picture; may be empty

  bool operator==(const Account&) const = default;
};

}  // namespace zr
