#pragma once
// Serves an embedded database file over HTTP with the tree protocol:
//   GET    /a/b.json  the node's JSON, null when there is none
//   PUT    /a/b.json  replaces the node with the body; answers with the body
//   PATCH  /a/b.json  replaces the children named in the body object; answers with the node
//   DELETE /a/b.json  removes the node; answers null
// Keys are the percent-encoded path segments of the request, decoded one by one, so "%2F"
// inside a segment is a (refused) key with a slash, never a path separator. A bad key, a body
// that is not JSON or a value too deep gets 400 with {"error":"..."} and changes nothing.
// Queries (?auth=..., ?print=...) are ignored: a token comes only in the Authorization header.
// Every request passes the access rules (AccessRules.h) first: 401 or 403 and nothing changed.
// With a provider, its sign-in routes (OidcProvider.h) are served beside the tree.

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "platform/Result.h"
#include "platform/cloud/CloudFile.h"
#include "platform/server/AccessRules.h"

namespace httplib {
class Server;
}

namespace zr {

// What one client may cost the server: a connection that sends nothing for ReadTimeoutSeconds
// is closed, a body over MaxBodyBytes is refused (413) before it is read, and Workers requests
// are served at once, so a few idle connections never hold up the rest.
struct CloudServerSettings {
  double ReadTimeoutSeconds = 5.0;
  std::size_t MaxBodyBytes = 32u * 1024 * 1024;
  std::size_t Workers = 64;
};

class OidcProvider;

class CloudServer {
 public:
  // provider: null when the server signs nobody in.
  CloudServer(CloudFile& file, const AccessRules& rules, OidcProvider* provider = nullptr,
              CloudServerSettings settings = {});
  // Stops serving and joins the thread that Start began.
  ~CloudServer();
  CloudServer(const CloudServer&) = delete;
  CloudServer& operator=(const CloudServer&) = delete;

  // Listens on host:port; port 0 takes a free one. Returns the port.
  Result<int> Bind(const std::string& host, int port);
  // Answers requests until Stop (any thread). Call after Bind.
  void Serve();
  // Bind, then Serve on a thread of its own.
  Result<int> Start(const std::string& host, int port);
  // Any thread, any time, also before Serve has begun: Serve returns soon after.
  void Stop();

 private:
  CloudFile& File;
  const AccessRules& Rules;
  std::unique_ptr<httplib::Server> Http;
  std::atomic<bool> StopAsked{false};
  std::atomic<bool> Listening{false};
  std::thread Serving;
};

// The keys named by a request target ("/a/b%20c.json?x" -> {"a", "b c"}), or why it names none.
Result<CloudPath> CloudPathOfTarget(std::string_view target);

}  // namespace zr
