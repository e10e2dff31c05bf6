// zerunda-cloud serve: the embedded cloud database, served over HTTP with the tree protocol.

#include <pthread.h>
#include <signal.h>

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/cloud/CloudSettings.h"
#include "platform/identity/OidcDiscovery.h"
#include "platform/runtime/Log.h"
#include "platform/server/AccessRules.h"
#include "platform/server/AdminToken.h"
#include "platform/server/CloudServer.h"
#include "platform/server/OidcProvider.h"
#include "platform/server/TokenUsers.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileLock.h"
#include "platform/storage/Files.h"

namespace {

// Serve and main return these as the process status: 1 means the work itself failed, 2 means the
// command line has to change.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadArgs = 2;

constexpr const char* kUsage =
    "usage: zerunda-cloud serve [--root FILE] [--seed GRIDS] [--host 127.0.0.1] [--port N]\n"
    "                           [--max-body-mb N]\n"
    "                           [--accounts] [--auto-approve \"NAME <EMAIL>\"] [--issuer URL]\n"
    "                           [--trust ISSUER --audience CLIENT_ID]...\n"
    "\n"
    "Serves the JSON tree kept in FILE (default: cloud.json in the data folder, which\n"
    "--data-dir DIR chooses as the game does) over HTTP: GET, PUT, PATCH and DELETE of\n"
    "/key/key.json. A new FILE is seeded with GRIDS (default: the bundled grids) as \"levels\".\n"
    "--port 0 (the default) takes a free port. The address is printed as\n"
    "\"listening on http://HOST:PORT\" once requests are accepted. SIGINT or SIGTERM stops it.\n"
    "A request body over N megabytes (default 32) is refused with 413. One server per FILE:\n"
    "a second one on the same FILE says so and exits.\n"
    "\n"
    "Access rules: anyone reads levels and Message; the admin token writes them and\n"
    "everything else; New_Data_Saved/UID is read and written with an ID token of user UID.\n"
    "The admin token is ZERUNDA_CLOUD_ADMIN_TOKEN, else made once and kept in FILE.admin-token.\n"
    "--accounts serves OpenID Connect sign-in (discovery, /authorize, /token, /jwks,\n"
    "/revoke) with an RS256 key kept in FILE.signing-key.pem; its issuer is --issuer, else\n"
    "http://HOST:PORT. --auto-approve signs that user in without the login page (tests).\n"
    "--trust ISSUER --audience CLIENT_ID also accepts that provider's ID tokens for CLIENT_ID.\n";

// Returns the status as well as printing, so that a check can end its caller with "return
// BadArgs(...)".
int BadArgs(std::string_view why) {
  std::cerr << "zerunda-cloud: " << why << "\n" << kUsage;
  return kExitBadArgs;
}

// Takes the arguments after "serve" and goes through fixed stages: options, root path, signal
// mask, file lock, tree file, admin token, signing key, bind, issuer, then serving. Each stage
// that fails returns at once. All those returns come before the stopper thread exists, so none of
// them leaves a thread to join.
int Serve(const std::vector<std::string_view>& args) {
  std::string root, host = "127.0.0.1", data_dir, issuer;
  std::optional<std::string> seed;  // given empty: no seed
  int port = 0;
  zr::CloudServerSettings limits;
  bool accounts = false;
  std::optional<zr::ProviderUser> auto_approve;
  std::vector<zr::TrustedIssuer> trusted;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view option = args[i];
    // The one option without a value, so it is handled before the check that a value follows.
    if (option == "--accounts") {
      accounts = true;
      continue;
    }
    if (i + 1 >= args.size()) return BadArgs("missing value after " + std::string(option));
    std::string_view value = args[++i];
    if (option == "--root")
      root = value;
    else if (option == "--seed")
      seed = value;
    else if (option == "--host")
      host = value;
    else if (option == "--data-dir")
      data_dir = value;
    else if (option == "--max-body-mb") {
      std::size_t megabytes = 0;
      // The whole value has to be a number: "32x" stops at the x and is refused by the end test,
      // and an unsigned parse takes no minus sign. 32 becomes 33554432 bytes.
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), megabytes);
      if (error != std::errc{} || end != value.data() + value.size() || megabytes < 1 ||
          megabytes > 4096) {
        return BadArgs("--max-body-mb takes a number from 1 to 4096");
      }
      limits.MaxBodyBytes = megabytes * 1024 * 1024;
    } else if (option == "--issuer") {
      // The address is checked as typed; trailing slashes are dropped afterwards, so both
      // spellings give one issuer string.
      if (!zr::IsSafeProviderUrl(value))
        return BadArgs("--issuer takes an https:// address, or http:// on this machine");
      issuer = value;
      while (!issuer.empty() && issuer.back() == '/') issuer.pop_back();
    } else if (option == "--auto-approve") {
      // Naming a user to approve turns the accounts on by itself, so --accounts need not be given
      // too.
      zr::Result<zr::ProviderUser> user = zr::ParseProviderUser(value);
      if (!user) return BadArgs("--auto-approve: " + user.ErrorMessage());
      auto_approve = std::move(user).Value();
      accounts = true;
    } else if (option == "--trust") {
      if (!zr::IsSafeProviderUrl(value))
        return BadArgs("--trust takes an https:// issuer, or http:// on this machine");
      // Starts an entry with no audiences. Each --audience goes to the entry added last, which is
      // why the order of these options matters.
      trusted.push_back({std::string(value), {}});
    } else if (option == "--audience") {
      if (trusted.empty()) return BadArgs("--audience follows the --trust it belongs to");
      trusted.back().Audiences.emplace_back(value);
    } else if (option == "--port") {
      // Parsed as a signed int, so "-1" is read as a number and has to be refused by the range
      // test.
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
      if (error != std::errc{} || end != value.data() + value.size() || port < 0 || port > 65535) {
        return BadArgs("--port takes a number from 0 to 65535");
      }
    } else {
      return BadArgs("unknown option " + std::string(option));
    }
  }
  // Only after the last option is it known that an issuer got no audience.
  for (const zr::TrustedIssuer& issuer_trusted : trusted) {
    if (issuer_trusted.Audiences.empty())
      return BadArgs("--trust " + issuer_trusted.Issuer + " needs an --audience");
  }
  // With --root given the data folder is not opened, and --data-dir has no effect.
  if (root.empty()) {
    zr::Result<zr::DataFolder> folder = zr::DataFolder::Open(data_dir);
    if (!folder) {
      std::cerr << "zerunda-cloud: " << folder.ErrorMessage() << "\n";
      return kExitFailed;
    }
    zr::Result<std::string> path = folder.Value().FilePath("cloud.json");
    if (!path) {
      std::cerr << "zerunda-cloud: " << path.ErrorMessage() << "\n";
      return kExitFailed;
    }
    root = path.Value();
  }

  // SIGINT and SIGTERM are taken by one thread that stops the server; every other thread
  // (the server's pool included) inherits the blocked mask.
  sigset_t stop_signals;
  // The mask has to be set before the first thread starts, since threads inherit it. A signal that
  // arrives during the setup below stays pending until the stopper waits for it.
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

  // One server per tree file; under the lock, what a killed write left beside the file goes.
  zr::FileLock lock(root + ".lock");
  // The lock is a local of Serve, so it is held until Serve returns. InUse gets its own message;
  // other failures show the text of the lock.
  if (lock.Outcome() != zr::FileLock::State::Held) {
    std::cerr << "zerunda-cloud: "
              << (lock.Outcome() == zr::FileLock::State::InUse
                      ? "another zerunda-cloud is serving " + root
                      : lock.ErrorText())
              << "\n";
    return kExitFailed;
  }
  // "/srv/cloud.json" gives the folder "/srv", and "cloud.json" gives ".". For "/cloud.json" the
  // slash is at 0 and the substring would be empty, so "/" is named outright.
  const std::size_t slash = root.rfind('/');
  const std::string root_folder = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : root.substr(0, slash);
  const std::string root_name = slash == std::string::npos ? root : root.substr(slash + 1);
  if (int removed = zr::RemoveLeftoverTemporaries(root_folder, root_name))
    zr::log::Info("removed " + std::to_string(removed) + " leftover temporary files beside " +
                  root);

  // Tests whether --seed was given, not whether it has text: an empty value is kept and the
  // bundled grids are not looked up.
  if (!seed) {
    zr::Result<zr::AssetFolder> assets = zr::AssetFolder::Locate({});
    // Ends with the status for bad arguments, because giving --seed gets round the missing assets.
    if (!assets) return BadArgs(assets.ErrorMessage() + " (or give --seed GRIDS)");
    seed = assets.Value().File(zr::AssetFolder::kGridsFile);
  }
  zr::Result<std::unique_ptr<zr::CloudFile>> file = zr::CloudFile::Open(root, *seed);
  if (!file) {
    std::cerr << "zerunda-cloud: " << file.ErrorMessage() << "\n";
    return kExitFailed;
  }
  zr::Result<zr::AdminToken> admin =
      zr::LoadAdminToken(root, std::getenv("ZERUNDA_CLOUD_ADMIN_TOKEN"));
  if (!admin) {
    std::cerr << "zerunda-cloud: " << admin.ErrorMessage() << "\n";
    return kExitFailed;
  }
  // An empty KeptIn tells that the token came from the environment. The log names the source and
  // not the token.
  zr::log::Info(admin.Value().KeptIn.empty() ? "admin token from ZERUNDA_CLOUD_ADMIN_TOKEN"
                                             : "admin token kept in " + admin.Value().KeptIn);
  // Stays empty without --accounts. Provider, users and rules are declared before the server that
  // uses them, so they are destroyed after it; keep that order.
  std::optional<zr::OidcProvider> provider;
  if (accounts) {
    zr::Result<zr::RsaKey> key = zr::RsaKey::LoadOrCreate(root + ".signing-key.pem");
    if (!key) {
      std::cerr << "zerunda-cloud: " << key.ErrorMessage() << "\n";
      return kExitFailed;
    }
    provider.emplace(std::move(key).Value(), auto_approve);
  }
  zr::TokenUsers users(trusted);
  zr::AccessRules rules(admin.Value().Value, &users);
  zr::CloudServer server(*file.Value(), rules, provider ? &*provider : nullptr, limits);
  // Binding comes before the issuer is set because port 0 becomes a real number only here, and the
  // default issuer contains that number.
  zr::Result<int> bound = server.Bind(host, port);
  if (!bound) {
    std::cerr << "zerunda-cloud: " << bound.ErrorMessage() << "\n";
    return kExitFailed;
  }
  if (provider) {
    if (issuer.empty()) {
      // A wildcard host is an address to listen on, not one to connect to, so the default issuer
      // names the loopback address instead.
      const bool any_address = host == "0.0.0.0" || host == "::" || host.empty();
      issuer = "http://" + (any_address ? std::string("127.0.0.1") : host) + ":" +
               std::to_string(bound.Value());
    }
    // Both sides get the same issuer string, and get it before Serve is called below.
    provider->SetIssuer(issuer);
    users.SetOwnIssuer(issuer, provider->Keys());
    zr::log::Info("signing in users as issuer " + issuer);
  }
  // Holds the server by reference, so it must be joined before the server goes out of scope.
  // sigwait needs the signals blocked, as they are since the mask was set.
  std::thread stopper([&server, stop_signals] {
    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    server.Stop();
  });
  // Prints the bound port, not the requested one, which may be 0. std::endl flushes, so a program
  // reading through a pipe gets the line at once.
  std::cout << "listening on http://" << host << ":" << bound.Value() << std::endl;
  server.Serve();
  // Served to the end: wake the stopper if no signal came (the server cannot stop by itself,
  // but keep the exit clean either way).
  pthread_kill(stopper.native_handle(), SIGTERM);
  // Required even when the stopper has already finished: destroying a std::thread that was not
  // joined ends the process with std::terminate.
  stopper.join();
  zr::log::Flush();
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  // The views point into argv, which lasts as long as the process, so nothing is copied here.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << kUsage;
    return kExitBadArgs;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << kUsage;
    return kExitOk;
  }
  if (args[0] != "serve") return BadArgs("unknown command '" + std::string(args[0]) + "'");
  // Help wins wherever it stands, even in the place of an option's value, and is answered before a
  // file is opened or locked.
  for (std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return kExitOk;
    }
  }
  return Serve(std::vector<std::string_view>(args.begin() + 1, args.end()));
}
