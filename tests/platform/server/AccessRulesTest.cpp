#include <gtest/gtest.h>

#include "platform/identity/OidcDiscovery.h"
#include "platform/server/AccessRules.h"
#include "platform/server/ServedProvider.h"

namespace zr {
namespace {

using testing::kAdminToken;
using testing::ServedProvider;

const std::string kPlayer = "player@example.org";

// Which token a request carries.
enum class Who {
  Nobody,
  Admin,
  Player,
  OtherPlayer,
  WrongKey,
  Expired,
  AlgNone,
  Hs256PublicKey,
  WrongIssuer
};

struct Row {
  const char* Name;
  const char* Method;
  std::string Node;  // "UID" stands for the player's user ID
  Who Token;
  int Status;
};

class AccessRulesTable : public ::testing::TestWithParam<Row> {
 protected:
  std::string Bearer(Who who) {
    const std::string uid = OidcProvider::SubjectOf(kPlayer);
    const std::string header =
        "{\"alg\":\"RS256\",\"kid\":\"" + testing::TestKey(0).Thumbprint() + "\"}";
    auto payload = [&](std::int64_t exp, const std::string& iss) {
      return "{\"iss\":\"" + iss + "\",\"sub\":\"" + uid +
             "\",\"aud\":\"game\",\"exp\":" + std::to_string(exp) + "}";
    };
    const std::int64_t later = UnixNow() + 600;
    switch (who) {
      case Who::Nobody:
        return "";
      case Who::Admin:
        return kAdminToken;
      case Who::Player:
        return Served.TokenFor(kPlayer);
      case Who::OtherPlayer:
        return Served.TokenFor("other@example.org");
      case Who::WrongKey:
        return testing::RsaSignedToken(testing::TestKey(1), header, payload(later, Served.Issuer));
      case Who::Expired:
        return testing::RsaSignedToken(testing::TestKey(0), header,
                                       payload(UnixNow() - 3600, Served.Issuer));
      case Who::AlgNone:
        return testing::UnsignedToken("{\"alg\":\"none\"}", payload(later, Served.Issuer));
      case Who::Hs256PublicKey:
        return testing::HmacSignedToken(Served.Provider->Keys().ToJson(), "{\"alg\":\"HS256\"}",
                                        payload(later, Served.Issuer));
      case Who::WrongIssuer:
        return testing::RsaSignedToken(testing::TestKey(0), header,
                                       payload(later, "http://127.0.0.1:1"));
    }
    return "";
  }

  ServedProvider Served{std::nullopt};
};

TEST_P(AccessRulesTable, AnswersAndChangesOnlyWhatIsAllowed) {
  ASSERT_TRUE(
      Served.File->Set({}, R"({"levels":{"level":[{"a":1}]},"Message":{"Not":"hi"},"Other":1})")
          .Ok());
  std::string node = GetParam().Node;
  if (size_t at = node.find("UID"); at != std::string::npos)
    node.replace(at, 3, OidcProvider::SubjectOf(kPlayer));
  const std::string before = Served.File->Get({}).Value();

  httplib::Headers headers;
  if (const std::string token = Bearer(GetParam().Token); !token.empty()) {
    headers.emplace("Authorization", "Bearer " + token);
  }
  const std::string target = "/" + node + ".json";
  httplib::Result result =
      std::string(GetParam().Method) == "GET"
          ? Served.Client->Get(target.c_str(), headers)
          : Served.Client->Put(target.c_str(), headers, "7", "application/json");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, GetParam().Status) << result->body;
  const bool wrote = std::string(GetParam().Method) == "PUT" && GetParam().Status == 200;
  if (wrote) {
    EXPECT_EQ(Served.File->Get(CloudPathOfTarget(target).Value()).Value(), "7");
  } else {
    EXPECT_EQ(Served.File->Get({}).Value(), before);
  }
  if (GetParam().Status >= 400) {
    EXPECT_EQ(result->body.rfind("{\"error\":", 0), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AccessRulesTable,
    ::testing::Values(
        // levels and Message: anyone reads, the admin token writes.
        Row{"LevelsReadByAnyone", "GET", "levels/level/0", Who::Nobody, 200},
        Row{"LevelsReadWithAPlayersToken", "GET", "levels", Who::Player, 200},
        Row{"MessageReadByAnyone", "GET", "Message", Who::Nobody, 200},
        Row{"LevelsWriteWithoutToken", "PUT", "levels/level/1", Who::Nobody, 401},
        Row{"LevelsWriteByAPlayer", "PUT", "levels/level/0", Who::Player, 403},
        Row{"LevelsWriteByTheAdmin", "PUT", "levels/level/1", Who::Admin, 200},
        Row{"MessageWriteByAPlayer", "PUT", "Message", Who::Player, 403},
        Row{"MessageWriteByTheAdmin", "PUT", "Message", Who::Admin, 200},
        // A player's progress: that player or the admin.
        Row{"ProgressReadWithoutToken", "GET", "New_Data_Saved/UID", Who::Nobody, 401},
        Row{"ProgressReadByItsPlayer", "GET", "New_Data_Saved/UID", Who::Player, 200},
        Row{"ProgressWriteByItsPlayer", "PUT", "New_Data_Saved/UID", Who::Player, 200},
        Row{"ProgressChildWriteByItsPlayer", "PUT", "New_Data_Saved/UID/Points", Who::Player, 200},
        Row{"ProgressReadByAnotherPlayer", "GET", "New_Data_Saved/UID", Who::OtherPlayer, 403},
        Row{"ProgressWriteByAnotherPlayer", "PUT", "New_Data_Saved/UID", Who::OtherPlayer, 403},
        Row{"ProgressWriteByTheAdmin", "PUT", "New_Data_Saved/UID", Who::Admin, 200},
        Row{"ProgressWriteWithAWrongKey", "PUT", "New_Data_Saved/UID", Who::WrongKey, 403},
        Row{"ProgressWriteExpired", "PUT", "New_Data_Saved/UID", Who::Expired, 403},
        Row{"ProgressWriteAlgNone", "PUT", "New_Data_Saved/UID", Who::AlgNone, 403},
        Row{"ProgressWriteHs256WithThePublicKey", "PUT", "New_Data_Saved/UID", Who::Hs256PublicKey,
            403},
        Row{"ProgressWriteFromAnotherIssuer", "PUT", "New_Data_Saved/UID", Who::WrongIssuer, 403},
        Row{"AllProgressReadByAPlayer", "GET", "New_Data_Saved", Who::Player, 403},
        // Anything else: the admin token only.
        Row{"RootReadWithoutToken", "GET", "", Who::Nobody, 401},
        Row{"RootReadByAPlayer", "GET", "", Who::Player, 403},
        Row{"RootReadByTheAdmin", "GET", "", Who::Admin, 200},
        Row{"OtherReadWithoutToken", "GET", "Other", Who::Nobody, 401},
        Row{"OtherWriteByAPlayer", "PUT", "Other", Who::Player, 403},
        Row{"OtherWriteByTheAdmin", "PUT", "Other", Who::Admin, 200}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AccessRules, AWrongAdminTokenAndOddHeadersAreNotTheAdmin) {
  AccessRules rules(kAdminToken, nullptr);
  const CloudPath levels{"levels"};
  EXPECT_EQ(rules.Check(levels, NodeUse::Write, std::string("Bearer ") + kAdminToken),
            AccessVerdict::Allowed);
  EXPECT_EQ(rules.Check(levels, NodeUse::Write, std::string("bearer  ") + kAdminToken),
            AccessVerdict::Allowed);
  EXPECT_EQ(rules.Check(levels, NodeUse::Write, std::string("Bearer ") + kAdminToken + "x"),
            AccessVerdict::WrongToken);
  EXPECT_EQ(rules.Check(levels, NodeUse::Write, std::string("Basic ") + kAdminToken),
            AccessVerdict::NoToken);
  EXPECT_EQ(rules.Check(levels, NodeUse::Write, "Bearer "), AccessVerdict::NoToken);
  EXPECT_EQ(rules.Check({"New_Data_Saved", "u"}, NodeUse::Read, "Bearer u"),
            AccessVerdict::WrongToken);
}

// A server that trusts another provider takes its tokens for the audiences it was told, under
// a user ID made from issuer and subject.
TEST(TrustedIssuer, TokensOfTheTrustedAudienceOnly) {
  ServedProvider provider{std::nullopt};
  ServedProvider relying{std::nullopt, {TrustedIssuer{provider.Issuer, {"game"}}}};
  const std::string uid = TrustedUserId(provider.Issuer, OidcProvider::SubjectOf(kPlayer));
  const std::string target = "/New_Data_Saved/" + uid + ".json";
  auto put = [&](const std::string& token) {
    httplib::Result result = relying.Client->Put(
        target.c_str(), {{"Authorization", "Bearer " + token}}, "1", "application/json");
    return result ? result->status : 0;
  };
  EXPECT_EQ(put(provider.TokenFor(kPlayer, "other-client")), 403);
  EXPECT_EQ(relying.File->Get({}).Value(), "null");
  EXPECT_EQ(put(provider.TokenFor(kPlayer, "game")), 200);
  EXPECT_EQ(relying.File->Get({"New_Data_Saved", uid}).Value(), "1");
  // Its own subject is not the user ID the relying server gives it.
  const std::string own = "/New_Data_Saved/" + OidcProvider::SubjectOf(kPlayer) + ".json";
  httplib::Result result =
      relying.Client->Put(own.c_str(), {{"Authorization", "Bearer " + provider.TokenFor(kPlayer)}},
                          "1", "application/json");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 403);
}

}  // namespace
}  // namespace zr
