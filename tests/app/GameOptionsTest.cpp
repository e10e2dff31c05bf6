#include <gtest/gtest.h>

#include <vector>

#include "GameOptions.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

// Lets a test write its arguments as a braced list. The views point at string literals, which
// outlive the parse.
Result<GameOptions> Parse(std::vector<std::string_view> args) {
  return ParseGameOptions(args);
}

TEST(GameOptions, DefaultsWithoutArguments) {
  Result<GameOptions> parsed = Parse({});
  ASSERT_TRUE(parsed);
  const GameOptions& options = parsed.Value();
  EXPECT_EQ(options.DataDir, "");
  EXPECT_EQ(options.Cloud, "local");
  EXPECT_FALSE(options.Offline || options.Test || options.Headless || options.Help);
  // The seed is optional rather than zero by default, because 0 is itself a valid seed.
  EXPECT_FALSE(options.Seed.has_value());
  EXPECT_EQ(options.Script, "");
  EXPECT_EQ(options.Width, 720);
  EXPECT_EQ(options.Height, 1280);
  EXPECT_EQ(options.Ads, AdKind::House);
  EXPECT_EQ(options.store, Store::PlayStoree);
  EXPECT_EQ(options.Accounts, AccountsProvider::Local);
  EXPECT_EQ(options.ClientId, "zerunda-desktop");
}

TEST(GameOptions, EveryOptionInBothForms) {
  // Mixes "--name value" with "--name=value" in one call, and gives --size in both forms to show
  // that the later one replaces the earlier.
  Result<GameOptions> parsed =
      Parse({"--data-dir", "/tmp/z", "--cloud=local:/tmp/cloud.json", "--offline", "--probe",
             "http://127.0.0.1:9/ok", "--test", "--seed=18446744073709551615", "--headless",
             "--script", "-", "--size", "1080x1920", "--size=360x640", "--ads", "none"});
  ASSERT_TRUE(parsed) << parsed.ErrorMessage();
  const GameOptions& options = parsed.Value();
  EXPECT_EQ(options.DataDir, "/tmp/z");
  EXPECT_EQ(options.Cloud, "local:/tmp/cloud.json");
  EXPECT_TRUE(options.Offline && options.Test && options.Headless);
  EXPECT_EQ(options.Probe, "http://127.0.0.1:9/ok");
  // The largest value that 64 bits can hold; the table of bad arguments refuses the number one
  // above it.
  EXPECT_EQ(options.Seed, 18446744073709551615ull);
  // A lone dash is accepted as the value of --script although it begins like an option.
  EXPECT_EQ(options.Script, "-");
  EXPECT_EQ(options.Width, 360);  // the last one counts
  EXPECT_EQ(options.Height, 640);
  EXPECT_EQ(options.Ads, AdKind::None);
  EXPECT_EQ(Parse({"--ads=house"}).Value().Ads, AdKind::House);
  EXPECT_TRUE(Parse({"--cloud", "https://example.test/db"}));
  EXPECT_TRUE(Parse({"--help"}).Value().Help);
  // Store names must match in full, including case: the table below refuses "playstoree".
  EXPECT_EQ(Parse({"--store", "Ios"}).Value().store, Store::Ios);
  EXPECT_EQ(Parse({"--store=SumsangAndHuwawei"}).Value().store, Store::SumsangAndHuwawei);
  Result<GameOptions> oidc =
      Parse({"--accounts", "oidc:http://127.0.0.1:8080", "--client-id=game"});
  ASSERT_TRUE(oidc) << oidc.ErrorMessage();
  EXPECT_EQ(oidc.Value().Accounts, AccountsProvider::Oidc);
  EXPECT_EQ(oidc.Value().AccountsIssuer, "http://127.0.0.1:8080");
  EXPECT_EQ(oidc.Value().ClientId, "game");
  EXPECT_TRUE(Parse({"--accounts=oidc:https://id.example.org"}));
  EXPECT_EQ(Parse({"--accounts=oidc:https://id.example.org", "--accounts=local"}).Value().Accounts,
            AccountsProvider::Local);
}

TEST(GameOptions, StoreLinksAreWebAddressesOrNone) {
  const GameOptions defaults = Parse({}).Value();
  EXPECT_EQ(defaults.Links.Store, StoreLinks{}.Store);
  EXPECT_EQ(defaults.Links.Developer, StoreLinks{}.Developer);
  Result<GameOptions> set =
      Parse({"--store-link", "https://store.example/z", "--developer-link=none"});
  ASSERT_TRUE(set) << set.ErrorMessage();
  EXPECT_EQ(set.Value().Links.Store, "https://store.example/z");
  EXPECT_EQ(set.Value().Links.Developer, "") << "none: the button is hidden";
  EXPECT_EQ(set.Value().Links.Classic, StoreLinks{}.Classic);
}

TEST(GameOptions, AccountsTakeLocalOrAnOidcIssuer) {
  EXPECT_EQ(Parse({}).Value().Accounts, AccountsProvider::Local);
  Result<GameOptions> oidc = Parse({"--accounts", "oidc:http://127.0.0.1:8080"});
  ASSERT_TRUE(oidc);
  EXPECT_EQ(oidc.Value().Accounts, AccountsProvider::Oidc);
  // The issuer is the text after the "oidc:" prefix, kept with its scheme and port.
  EXPECT_EQ(oidc.Value().AccountsIssuer, "http://127.0.0.1:8080");
  Result<GameOptions> back = Parse({"--accounts=oidc:https://id.example.test", "--accounts=local"});
  ASSERT_TRUE(back);
  EXPECT_EQ(back.Value().Accounts, AccountsProvider::Local);
  // Going back to local also clears the issuer, so no address is left over from the option it
  // replaced.
  EXPECT_EQ(back.Value().AccountsIssuer, "");
}

// Arguments that must be refused, with the complete message expected for them.
struct BadArgs {
  std::vector<std::string_view> Args;
  const char* Error;
};

class GameOptionsBad : public ::testing::TestWithParam<BadArgs> {};

TEST_P(GameOptionsBad, NamesTheFault) {
  Result<GameOptions> parsed = Parse(GetParam().Args);
  ASSERT_FALSE(parsed);
  // The whole text is compared, so any change to a message's wording has to be made in the table
  // too.
  EXPECT_EQ(parsed.ErrorMessage(), GetParam().Error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameOptionsBad,
    ::testing::Values(
        BadArgs{{"--fly"}, "unknown option '--fly'"},
        BadArgs{{"play"}, "unexpected argument 'play'"},
        BadArgs{{"--data-dir"}, "--data-dir needs a value"},
        BadArgs{{"--script="}, "--script needs a value"},
        BadArgs{{"--offline=yes"}, "--offline takes no value"},
        BadArgs{{"--cloud", "ftp://x"},
                "--cloud takes local, local:PATH or an http:// or https:// address, not 'ftp://x'"},
        BadArgs{{"--cloud", "local:"},
                "--cloud takes local, local:PATH or an http:// or https:// address, not 'local:'"},
        BadArgs{{"--cloud", "http://"},
                "--cloud takes local, local:PATH or an http:// or https:// address, not 'http://'"},
        BadArgs{{"--probe", "example.test"},
                "--probe takes an http:// or https:// address, not 'example.test'"},
        BadArgs{{"--seed", "-1"},
                "--seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
        BadArgs{{"--seed", "18446744073709551616"},
                "--seed takes a whole number from 0 to 18446744073709551615, not "
                "'18446744073709551616'"},
        BadArgs{{"--size", "720"}, "--size takes WxH in pixels, each from 1 to 16384, not '720'"},
        BadArgs{{"--size", "0x100"},
                "--size takes WxH in pixels, each from 1 to 16384, not '0x100'"},
        BadArgs{{"--size", "720x1280x3"},
                "--size takes WxH in pixels, each from 1 to 16384, not '720x1280x3'"},
        BadArgs{{"--size", "99999x100"},
                "--size takes WxH in pixels, each from 1 to 16384, not '99999x100'"},
        BadArgs{{"--size", "x"}, "--size takes WxH in pixels, each from 1 to 16384, not 'x'"},
        BadArgs{{"--ads", "admob"}, "--ads takes house or none, not 'admob'"},
        BadArgs{{"--store", "playstoree"},
                "--store takes PlayStoree, Ios or SumsangAndHuwawei, not 'playstoree'"},
        BadArgs{{"--store-link", "javascript:alert(1)"},
                "--store-link takes an http:// or https:// address or none, not "
                "'javascript:alert(1)'"},
        BadArgs{{"--developer-link", "file:///etc/passwd"},
                "--developer-link takes an http:// or https:// address or none, not "
                "'file:///etc/passwd'"},
        BadArgs{{"--accounts", "google"},
                "--accounts takes local or oidc:ISSUER_URL, not 'google'"},
        // Tokens and keys fetched in the clear from another machine could be anyone's.
        BadArgs{{"--accounts", "oidc:http://id.example.org"},
                "--accounts oidc: takes an https:// provider, or http:// on this machine"},
        BadArgs{{"--accounts", "oidc:http://127.0.0.1@evil.example"},
                "--accounts oidc: takes an https:// provider, or http:// on this machine"},
        BadArgs{{"--client-id", "a b"},
                "--client-id takes up to 200 printable characters without spaces"},
        BadArgs{{"--accounts", "oidc:ftp://x"},
                "--accounts oidc: takes an https:// provider, or http:// on this machine"}));

TEST(GameOptions, HelpListsEveryOption) {
  std::string help = GameOptionsHelp();
  for (const char* option : {"--data-dir", "--cloud", "--offline", "--probe", "--test", "--seed",
                             "--headless", "--script", "--size", "--ads", "--store", "--store-link",
                             "--developer-link", "--accounts", "--client-id"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace zr
