#include "GameOptions.h"

#include <algorithm>
#include <charconv>

#include "platform/identity/OidcDiscovery.h"
#include "shell/Persistent.h"

namespace zr {
namespace {

constexpr int kMaxPixels = 16384;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool IsWebAddress(std::string_view text) {
  for (std::string_view scheme : {"http://", "https://"})
    if (StartsWith(text, scheme) && text.size() > scheme.size()) return true;
  return false;
}

// Reads a whole decimal number from 1 to kMaxPixels. from_chars stops at the first character that
// is no digit, so the end check is what refuses "720px"; a number too large for int comes back as
// an error.
std::optional<int> Pixels(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
      value > kMaxPixels)
    return std::nullopt;
  return value;
}

}  // namespace

Result<GameOptions> ParseGameOptions(std::span<const std::string_view> args) {
  GameOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (!StartsWith(arg, "--")) return Error{"unexpected argument '" + std::string(arg) + "'"};
    std::string_view name = arg;
    std::optional<std::string_view> inline_value;
    if (std::size_t equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      inline_value = arg.substr(equals + 1);
    }
    auto flag = [&](bool& into) -> std::optional<Error> {
      if (inline_value) return Error{std::string(name) + " takes no value"};
      into = true;
      return std::nullopt;
    };
    std::string_view value;
    auto take_value = [&]() -> std::optional<Error> {
      if (inline_value) {
        value = *inline_value;
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return Error{std::string(name) + " needs a value"};
      }
      if (value.empty()) return Error{std::string(name) + " needs a value"};
      return std::nullopt;
    };

    std::optional<Error> fault;
    if (name == "--help" || name == "-h") {
      fault = flag(options.Help);
    } else if (name == "--offline") {
      fault = flag(options.Offline);
    } else if (name == "--test") {
      fault = flag(options.Test);
    } else if (name == "--headless") {
      fault = flag(options.Headless);
    } else if (name == "--data-dir") {
      if (!(fault = take_value())) options.DataDir = std::string(value);
    } else if (name == "--cloud") {
      if (!(fault = take_value())) {
        bool local_file = StartsWith(value, "local:") && value.size() > 6;
        if (value != "local" && !local_file && !IsWebAddress(value))
          fault = Error{"--cloud takes local, local:PATH or an http:// or https:// address, not '" +
                        std::string(value) + "'"};
        else
          options.Cloud = std::string(value);
      }
    } else if (name == "--probe") {
      if (!(fault = take_value())) {
        if (!IsWebAddress(value))
          fault = Error{"--probe takes an http:// or https:// address, not '" + std::string(value) +
                        "'"};
        else
          options.Probe = std::string(value);
      }
    } else if (name == "--seed") {
      if (!(fault = take_value())) {
        std::uint64_t seed = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
        if (error != std::errc() || end != value.data() + value.size())
          fault = Error{"--seed takes a whole number from 0 to 18446744073709551615, not '" +
                        std::string(value) + "'"};
        else
          options.Seed = seed;
      }
    } else if (name == "--assets") {
      if (!(fault = take_value())) options.Assets = std::string(value);
    } else if (name == "--accounts") {
      if (!(fault = take_value())) {
        const bool oidc = StartsWith(value, "oidc:");
        if (value != "local" && !oidc) {
          fault =
              Error{"--accounts takes local or oidc:ISSUER_URL, not '" + std::string(value) + "'"};
        } else if (oidc && !IsSafeProviderUrl(value.substr(5))) {
          fault = Error{"--accounts oidc: takes an https:// provider, or http:// on this machine"};
        } else {
          options.Accounts = oidc ? AccountsProvider::Oidc : AccountsProvider::Local;
          options.AccountsIssuer = oidc ? std::string(value.substr(5)) : std::string();
        }
      }
    } else if (name == "--client-id") {
      if (!(fault = take_value())) {
        const bool printable =
            std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c != 0x7f; });
        if (!printable || value.size() > 200)
          fault = Error{"--client-id takes up to 200 printable characters without spaces"};
        else
          options.ClientId = std::string(value);
      }
    } else if (name == "--ads") {
      if (!(fault = take_value())) {
        if (value == "house")
          options.Ads = AdKind::House;
        else if (value == "none")
          options.Ads = AdKind::None;
        else
          fault = Error{"--ads takes house or none, not '" + std::string(value) + "'"};
      }
    } else if (name == "--store") {
      if (!(fault = take_value())) {
        if (std::optional<Store> store = StoreNamed(value))
          options.store = *store;
        else
          fault = Error{"--store takes PlayStoree, Ios or SumsangAndHuwawei, not '" +
                        std::string(value) + "'"};
      }
    } else if (name == "--store-link" || name == "--developer-link") {
      if (!(fault = take_value())) {
        std::string& link = name == "--store-link" ? options.Links.Store : options.Links.Developer;
        if (value == "none")
          link.clear();
        else if (IsWebAddress(value))
          link = std::string(value);
        else
          fault = Error{std::string(name) + " takes an http:// or https:// address or none, not '" +
                        std::string(value) + "'"};
      }
    } else if (name == "--script") {
      if (!(fault = take_value())) options.Script = std::string(value);
    } else if (name == "--size") {
      if (!(fault = take_value())) {
        std::size_t x = value.find('x');
        std::optional<int> width =
            x == std::string_view::npos ? std::nullopt : Pixels(value.substr(0, x));
        std::optional<int> height =
            x == std::string_view::npos ? std::nullopt : Pixels(value.substr(x + 1));
        if (!width || !height) {
          fault = Error{"--size takes WxH in pixels, each from 1 to " + std::to_string(kMaxPixels) +
                        ", not '" + std::string(value) + "'"};
        } else {
          options.Width = *width;
          options.Height = *height;
        }
      }
    } else {
      fault = Error{"unknown option '" + std::string(name) + "'"};
    }
    if (fault) return *fault;
  }
  return options;
}

std::string GameOptionsHelp() {
  return "usage: zerunda [--data-dir DIR] [--cloud DB] [--offline] [--probe URL] [--test]\n"
         "               [--seed N] [--headless] [--script FILE|-] [--size WxH] [--assets DIR]\n"
         "               [--ads KIND] [--store NAME] [--store-link URL] [--developer-link URL]\n"
         "               [--accounts PROVIDER] [--client-id ID]\n"
         "\n"
         "  --data-dir DIR   the persistent data folder (default $XDG_DATA_HOME/zerunda,\n"
         "                   else ~/.local/share/zerunda)\n"
         "  --cloud DB       the cloud tree: local (the embedded cloud.json of the data folder),\n"
         "                   local:PATH (that file), or an http:// or https:// server address\n"
         "  --offline        no internet: the probe and the reachability check say none\n"
         "  --probe URL      the address the internet probe requests\n"
         "  --test           the game's test mode on\n"
         "  --seed N         seed of every random draw, for repeatable runs\n"
         "  --headless       no window: offscreen, 1/60 s per frame as fast as it runs, no sound\n"
         "  --script FILE    run the script against the game, then exit (- reads standard input)\n"
         "  --size WxH       window or offscreen size in pixels (default 720x1280)\n"
         "  --assets DIR     the bundled assets (default: PREFIX/share/zerunda of an installed\n"
         "                   game, else the source tree it was built from)\n"
         "  --ads KIND       the ads: house (the game's own, drawn by it) or none (no ad ever "
         "loads)\n"
         "  --store NAME     the store the build is for: PlayStoree (default), Ios or\n"
         "                   SumsangAndHuwawei; sharing and rating are for PlayStoree only\n"
         "  --store-link URL the game's store page, rated from the menu and shared (none: the\n"
         "                   rate button is hidden)\n"
         "  --developer-link URL  the developer's store page, the menu's more games (none: "
         "hidden)\n"
         "  --accounts PROVIDER  the sign-in: local (profiles of this device) or oidc:ISSUER_URL\n"
         "                   (an OpenID Connect provider: https://, or http:// on this machine)\n"
         "  --client-id ID   the OAuth client ID given to the OpenID Connect provider\n"
         "                   (default zerunda-desktop)\n"
         "  --help           this text\n"
         "\n"
         "Exit status: 0 the script ran to its end, 1 a script line failed, 2 bad arguments.\n";
}

}  // namespace zr
