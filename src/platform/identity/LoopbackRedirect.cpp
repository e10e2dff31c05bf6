#include "platform/identity/LoopbackRedirect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zr {

namespace {

constexpr std::size_t kMaxHead = 16 * 1024;  // a redirect's request line and headers
constexpr std::size_t kMaxConnections = 16;
constexpr auto kReadTimeout = std::chrono::seconds(5);

constexpr const char* kPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Zerunda</title></head><body>"
    "<p>%s</p></body></html>";

std::string Page(const char* text) {
  std::string page = kPage;
  page.replace(page.find("%s"), 2, text);
  return page;
}

std::string Response(int status, const char* reason, const char* text) {
  const std::string body = Page(text);
  return "HTTP/1.1 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n"
         "Content-Length: " +
         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A query component with its %XX escapes undone and '+' read as a space, as forms send it; a
// '%' without two hex digits stays as it is.
std::string DecodeQueryPart(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out.push_back(' ');
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The first value of `name` in a query ("a=1&b=2"), decoded; "" when it is not there.
std::string QueryValue(std::string_view query, std::string_view name) {
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t equals = pair.find('=');
    if (DecodeQueryPart(pair.substr(0, equals)) == name)
      return equals == std::string_view::npos ? std::string()
                                              : DecodeQueryPart(pair.substr(equals + 1));
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return {};
}

// Writes the whole response, giving up on a peer that stops reading.
void SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
}

struct Connection {
  int Fd;
  std::chrono::steady_clock::time_point Deadline;
  std::string Head;
};

}  // namespace

Result<std::unique_ptr<LoopbackRedirect>> LoopbackRedirect::Open() {
  std::unique_ptr<LoopbackRedirect> redirect(new LoopbackRedirect());
  auto failed = [] { return Error{"cannot listen on 127.0.0.1 for the sign-in's answer"}; };
  redirect->Listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  redirect->Wake = ::eventfd(0, EFD_CLOEXEC);
  if (redirect->Listener < 0 || redirect->Wake < 0) return failed();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks
  socklen_t length = sizeof address;
  if (::bind(redirect->Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(redirect->Listener, static_cast<int>(kMaxConnections)) != 0 ||
      ::getsockname(redirect->Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    return failed();
  redirect->Uri = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/callback";
  redirect->Serving = std::thread([self = redirect.get()] { self->Serve(); });
  return redirect;
}

LoopbackRedirect::~LoopbackRedirect() {
  Cancel();
  if (Serving.joinable()) {
    const std::uint64_t stop = 1;
    while (::write(Wake, &stop, sizeof stop) < 0 && errno == EINTR) {
    }
    Serving.join();
  }
  if (Listener >= 0) ::close(Listener);
  if (Wake >= 0) ::close(Wake);
}

void LoopbackRedirect::Serve() {
  std::vector<Connection> connections;
  std::vector<pollfd> polled;
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    // Connections past their deadline are dropped unanswered.
    std::erase_if(connections, [&](const Connection& c) {
      if (c.Deadline > now) return false;
      ::close(c.Fd);
      return true;
    });
    auto wait = std::chrono::milliseconds(-1);
    for (const Connection& c : connections) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(c.Deadline - now);
      if (wait.count() < 0 || left < wait) wait = left;
    }
    polled.assign({{Wake, POLLIN, 0}, {Listener, POLLIN, 0}});
    for (const Connection& c : connections) polled.push_back({c.Fd, POLLIN, 0});
    const int ready = ::poll(polled.data(), polled.size(), static_cast<int>(wait.count()));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (polled[0].revents) break;
    // Read what came before taking new connections: polled[i + 2] is connections[i].
    for (std::size_t i = connections.size(); i-- > 0;) {
      if (!polled[i + 2].revents) continue;
      Connection& c = connections[i];
      char bytes[4096];
      const ssize_t got = ::recv(c.Fd, bytes, sizeof bytes, MSG_DONTWAIT);
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      bool done = got <= 0;
      if (got > 0) {
        c.Head.append(bytes, static_cast<std::size_t>(got));
        if (c.Head.find("\r\n\r\n") != std::string::npos) {
          SendAll(c.Fd, Respond(c.Head));
          done = true;
        } else if (c.Head.size() > kMaxHead) {
          SendAll(c.Fd, Response(431, "Request Header Fields Too Large", "Request too large."));
          done = true;
        }
      }
      if (done) {
        ::close(c.Fd);
        connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    if (polled[1].revents & POLLIN) {
      const int client = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) {
        if (connections.size() == kMaxConnections) {  // the oldest makes room
          ::close(connections.front().Fd);
          connections.erase(connections.begin());
        }
        connections.push_back({client, std::chrono::steady_clock::now() + kReadTimeout, {}});
      }
    }
  }
  for (const Connection& c : connections) ::close(c.Fd);
}

std::string LoopbackRedirect::Respond(const std::string& head) {
  // "GET /callback?code=...&state=... HTTP/1.1"
  const std::string_view line = std::string_view(head).substr(0, head.find("\r\n"));
  const std::size_t method_end = line.find(' ');
  const std::size_t target_end = line.find(' ', method_end + 1);
  if (method_end == std::string_view::npos || target_end == std::string_view::npos)
    return Response(400, "Bad Request", "Bad request.");
  const std::string_view method = line.substr(0, method_end);
  const std::string_view target = line.substr(method_end + 1, target_end - method_end - 1);
  const std::size_t question = target.find('?');
  if (target.substr(0, question) != "/callback") return Response(404, "Not Found", "Not found.");
  if (method != "GET") return Response(405, "Method Not Allowed", "Not allowed.");
  const std::string_view query =
      question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
  std::lock_guard lock(Mutex);
  if (Arrived || Cancelled)
    return Response(410, "Gone", "This sign-in is over. Go back to the game.");
  Arrived = true;
  Answer.Outcome = RedirectArrival::Kind::Answered;
  Answer.Code = QueryValue(query, "code");
  Answer.State = QueryValue(query, "state");
  Answer.Error = QueryValue(query, "error");
  Changed.notify_all();
  return Response(200, "OK", "Signed in: you can close this page and go back to the game.");
}

RedirectArrival LoopbackRedirect::Wait(double seconds) {
  std::unique_lock lock(Mutex);
  // The predicate is tested before the first wait, so an answer that came earlier is not missed.
  // An arrival also wins over a later Cancel.
  const bool ended = Changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                      [this] { return Arrived || Cancelled; });
  if (Arrived) return Answer;
  RedirectArrival result;
  result.Outcome = ended ? RedirectArrival::Kind::Cancelled : RedirectArrival::Kind::TimedOut;
  return result;
}

void LoopbackRedirect::Cancel() {
  std::lock_guard lock(Mutex);
  Cancelled = true;
  Changed.notify_all();
}

}  // namespace zr
