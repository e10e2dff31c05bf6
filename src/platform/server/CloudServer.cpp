/*
 * Serves the tree of a CloudFile over HTTP. The constructor sets the limits and registers the
 * routes; GET, PUT, PATCH and DELETE pass through one wrapper that decodes the path and checks
 * access before the file is touched. Bind must come before Serve, and Start does both, with Serve
 * on a thread of its own. Stop and Serve work together through the Listening and StopAsked flags.
 */
#include "platform/server/CloudServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "platform/json/JsonWriter.h"
#include "platform/runtime/Log.h"
#include "platform/server/OidcProvider.h"

namespace zr {

namespace {

constexpr const char* kJson = "application/json";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void SendError(httplib::Response& response, int status, std::string_view text) {
  std::string body = "{\"error\":";
  // Writes the text as a JSON string, so quotes in a message cannot break the body.
  AppendJsonString(body, text);
  body += "}";
  response.status = status;
  response.set_content(body, kJson);
}

// The access rules' verdict on the request; false when it was refused (the answer is sent).
bool Permitted(const AccessRules& rules, const CloudPath& path, NodeUse use,
               const httplib::Request& request, httplib::Response& response) {
  switch (rules.Check(path, use, request.get_header_value("Authorization"))) {
    case AccessVerdict::Allowed:
      return true;
    case AccessVerdict::NoToken:
      // HTTP asks a 401 answer to name the scheme the client should use.
      response.set_header("WWW-Authenticate", "Bearer");
      SendError(response, 401, "this node needs a token: Authorization: Bearer TOKEN");
      return false;
    case AccessVerdict::WrongToken:
      response.set_header("WWW-Authenticate", "Bearer error=\"insufficient_scope\"");
      SendError(response, 403, "the token given may not use this node");
      return false;
  }
  return false;
}

}  // namespace

// Expects the target still percent-encoded. It is split at slashes before decoding, so "%2F"
// becomes a character within a key and does not divide the path.
Result<CloudPath> CloudPathOfTarget(std::string_view target) {
  target = target.substr(0, target.find_first_of("?#"));
  constexpr std::string_view kSuffix = ".json";
  if (target.empty() || target.front() != '/' || target.size() < 1 + kSuffix.size() ||
      target.substr(target.size() - kSuffix.size()) != kSuffix) {
    return Error{"a node is addressed as /key/key.json"};
  }
  // Drops the leading slash and the suffix: "/a/b.json" has 9 characters, so the 3 from index 1
  // remain, "a/b".
  std::string_view keys = target.substr(1, target.size() - 1 - kSuffix.size());
  CloudPath path;
  if (keys.empty()) return path;  // "/.json": the root
  size_t start = 0;
  for (;;) {
    size_t end = keys.find('/', start);
    std::string_view segment =
        keys.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    std::string key;
    for (size_t i = 0; i < segment.size(); ++i) {
      if (segment[i] != '%') {
        key.push_back(segment[i]);
        continue;
      }
      // Both digits must lie inside the segment, otherwise -1 leads to the error below. "%41"
      // gives 4 * 16 + 1 = 65, the letter A.
      int high = i + 2 < segment.size() ? HexValue(segment[i + 1]) : -1;
      int low = i + 2 < segment.size() ? HexValue(segment[i + 2]) : -1;
      if (high < 0 || low < 0) return Error{"invalid percent-encoding in the path"};
      key.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    }
    path.push_back(std::move(key));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // The keys are checked after decoding, so an encoded character is judged as what it stands for.
  Status checked = CheckCloudPath(path);
  if (!checked) return Error{checked.ErrorMessage()};
  return path;
}

// The file and the rules are kept by reference and must outlive the server. The route handlers
// capture `this`, so the object must also stay at its address.
CloudServer::CloudServer(CloudFile& file, const AccessRules& rules, OidcProvider* provider,
                         CloudServerSettings settings)
    : File(file), Rules(rules), Http(std::make_unique<httplib::Server>()) {
  Http->set_payload_max_length(settings.MaxBodyBytes);
  const auto read_limit = std::chrono::duration<double>(settings.ReadTimeoutSeconds);
  Http->set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(read_limit));
  Http->set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(read_limit));
  // This timeout is in whole seconds, so a setting of 0.5 would be cut to 0 without the floor of
  // 1.
  Http->set_keep_alive_timeout(
      std::max<time_t>(1, static_cast<time_t>(settings.ReadTimeoutSeconds)));
  const std::size_t workers = std::max<std::size_t>(1, settings.Workers);
  // The library takes ownership of the queue it gets from this function.
  Http->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
  if (provider != nullptr) provider->Register(*Http);  // before the tree's catch-all routes

  // Wraps a handler so that it runs only with a decoded path and after access was granted. The
  // handler is copied into the route, since it has to live on after the constructor returns.
  auto with_path = [this](auto handle) {
    return [this, handle](const httplib::Request& request, httplib::Response& response) {
      Result<CloudPath> path = CloudPathOfTarget(request.target);
      if (!path) {
        SendError(response, 400, path.ErrorMessage());
        return;
      }
      // Methods other than GET and HEAD count as writing, so one added later gets the stricter
      // check unless it is listed here.
      const NodeUse use =
          request.method == "GET" || request.method == "HEAD" ? NodeUse::Read : NodeUse::Write;
      if (!Permitted(Rules, path.Value(), use, request, response)) return;
      handle(path.Value(), request, response);
    };
  };
  auto answer_node = [this](const CloudPath& path, httplib::Response& response) {
    Result<std::string> json = File.Get(path);
    if (!json) {
      SendError(response, 400, json.ErrorMessage());
      return;
    }
    response.set_content(std::move(json).Value(), kJson);
  };
  auto changed = [](const CloudPath& path, const CloudChange& change, const char* method,
                    httplib::Response& response) {
    // A change that was refused is the client's error and gives 400; any other failure gives 500.
    // The caller adds the success body only when this returns true.
    if (!change.Ok()) {
      SendError(response, change.Refused ? 400 : 500, change.ErrorText);
      return false;
    }
    log::Info(std::string(method) + " \"" + CloudPathText(path) + "\"");
    return true;
  };

  // Every target, also one whose decoded path holds a line break: its key is refused with 400
  // rather than left to the server's 404.
  const std::string any = R"(/[\s\S]*)";
  Http->Get(any,
            with_path([answer_node](const CloudPath& path, const httplib::Request&,
                                    httplib::Response& response) { answer_node(path, response); }));
  Http->Put(any, with_path([this, changed](const CloudPath& path, const httplib::Request& request,
                                           httplib::Response& response) {
              // As the hosted service does, the answer is the body that was written.
              if (changed(path, File.Set(path, request.body), "PUT", response))
                response.set_content(request.body, kJson);
            }));
  Http->Patch(any, with_path([this, changed, answer_node](const CloudPath& path,
                                                          const httplib::Request& request,
                                                          httplib::Response& response) {
                // The node is read back for the answer, so the client sees it whole and not just
                // the keys it sent.
                if (changed(path, File.Patch(path, request.body), "PATCH", response))
                  answer_node(path, response);
              }));
  Http->Delete(any, with_path([this](const CloudPath& path, const httplib::Request&,
                                     httplib::Response& response) {
                 CloudChange change = File.Delete(path);
                 if (!change.Ok()) {
                   SendError(response, change.Refused ? 400 : 500, change.ErrorText);
                   return;
                 }
                 log::Info("DELETE \"" + CloudPathText(path) + "\"");
                 response.set_content("null", kJson);
               }));
  // This route skips the wrapper, so a POST gets 405 whatever its path or token.
  Http->Post(any, [](const httplib::Request&, httplib::Response& response) {
    SendError(response, 405, "POST is not part of the tree protocol: use PUT or PATCH");
  });
}

// The thread must be joined before its member is destroyed, as destroying a joinable std::thread
// ends the program. After Serve on the caller's own thread there is nothing to join.
CloudServer::~CloudServer() {
  Stop();
  if (Serving.joinable()) Serving.join();
}

Result<int> CloudServer::Bind(const std::string& host, int port) {
  if (port < 0 || port > 65535) return Error{"port out of range: " + std::to_string(port)};
  // Port 0 lets the system choose, and the port it chose is returned for the caller to announce.
  if (port == 0) {
    int bound = Http->bind_to_any_port(host);
    if (bound <= 0) return Error{"cannot listen on " + host};
    return bound;
  }
  if (!Http->bind_to_port(host, port))
    return Error{"cannot listen on " + host + ":" + std::to_string(port)};
  return port;
}

void CloudServer::Serve() {
  // Listening is raised before StopAsked is looked at, and Stop does the reverse: a Stop that
  // comes while Serve begins is never lost.
  Listening = true;
  if (!StopAsked) Http->listen_after_bind();
  Listening = false;
}

// Binding happens on the caller's thread, so a port that is taken is reported here and no thread
// is started.
Result<int> CloudServer::Start(const std::string& host, int port) {
  Result<int> bound = Bind(host, port);
  if (!bound) return bound;
  Serving = std::thread([this] { Serve(); });
  return bound;
}

// Blocks until Serve has returned. Do not call it from a request handler: Serve waits for its
// workers, so the handler would wait for itself. StopAsked stays set afterwards, so a later Serve
// returns at once.
void CloudServer::Stop() {
  StopAsked = true;
  // The server ignores a stop before it runs; ask until Serve has returned.
  while (Listening) {
    Http->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace zr
