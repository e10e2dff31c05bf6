#pragma once
// What the program wiring needs to know, whichever backend and command line made it: the
// desktop fills it from its options, a phone backend from its own configuration.

#include <cstdint>
#include <optional>
#include <string>

#include "scenes/StoreLinks.h"

namespace zr {

// Where the ads come from: the game's own (house) ads, or none at all (every load fails).
enum class AdKind { House, None };
enum class Store : std::int32_t;  // shell/Persistent.h
enum class AccountsProvider { Local, Oidc };

struct GameSettings {
  std::string DataDir;          // empty: $XDG_DATA_HOME/zerunda, else ~/.local/share/zerunda
  std::string Cloud = "local";  // local, local:PATH, or an http:// or https:// base address
  bool Offline = false;
  std::string Probe;  // empty: the game's own probe address
  bool Test = false;
  std::optional<std::uint64_t> Seed;
  Store store{};          // the store the build is for; PlayStoree unless told
  bool Headless = false;  // no window: links are recorded, not opened
  std::string Assets;     // the bundled assets' folder; empty: found (AssetFolder)
  // The sign-in provider: local profiles of this device, or an OpenID Connect issuer.
  AccountsProvider Accounts = AccountsProvider::Local;
  std::string AccountsIssuer;                // Oidc: https://, or http:// on this machine
  std::string ClientId = "zerunda-desktop";  // the OAuth client given to an OpenID Connect provider
  AdKind Ads = AdKind::House;
  StoreLinks Links;  // the store pages; an empty one hides its buttons
};

}  // namespace zr
