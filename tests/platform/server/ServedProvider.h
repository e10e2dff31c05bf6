#pragma once
// A cloud server on 127.0.0.1 that is also a sign-in provider, with the admin token of the tests,
// and a plain HTTP client to speak to it.

#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/CloudFile.h"
#include "platform/identity/IdToken.h"
#include "platform/server/AccessRules.h"
#include "platform/server/CloudServer.h"
#include "platform/server/OidcProvider.h"
#include "platform/server/TokenUsers.h"
#include "support/TempFolder.h"
#include "support/TokenForge.h"

namespace zr::testing {

inline constexpr const char* kAdminToken = "admin-token-of-the-tests";

class ServedProvider {
 public:
  explicit ServedProvider(std::optional<ProviderUser> auto_approve,
                          std::vector<TrustedIssuer> trusted = {})
      : Users(std::move(trusted)) {
    File = CloudFile::Open(Folder / "cloud.json", "").Value();
    Provider.emplace(TestKey(0), std::move(auto_approve));
    Server = std::make_unique<CloudServer>(*File, Rules, &*Provider);
    const int port = Server->Start("127.0.0.1", 0).Value();
    Issuer = "http://127.0.0.1:" + std::to_string(port);
    Provider->SetIssuer(Issuer);
    Users.SetOwnIssuer(Issuer, Provider->Keys());
    Client = std::make_unique<httplib::Client>("127.0.0.1", port);
  }

  // An ID token of this provider for the user of that e-mail, as its /token would sign it.
  std::string TokenFor(const std::string& email, const std::string& audience = "game") const {
    IdTokenClaims claims;
    claims.Issuer = Issuer;
    claims.Subject = OidcProvider::SubjectOf(email);
    claims.Audiences = {audience};
    claims.IssuedAt = UnixNow();
    claims.ExpiresAt = claims.IssuedAt + 600;
    return SignIdToken(TestKey(0), TestKey(0).Thumbprint(), claims).Value();
  }

  TempFolder Folder;
  std::unique_ptr<CloudFile> File;
  TokenUsers Users;
  AccessRules Rules{kAdminToken, &Users};
  std::optional<OidcProvider> Provider;
  std::unique_ptr<CloudServer> Server;
  std::string Issuer;
  std::unique_ptr<httplib::Client> Client;
};

}  // namespace zr::testing
