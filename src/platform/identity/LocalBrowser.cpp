/*
 * Walks a chain of links with one CurlSession, one request per step, until an answer names no
 * further address, and reports only how the walk ended.
 */
#include "platform/identity/LocalBrowser.h"

#include "platform/identity/OidcDiscovery.h"
#include "platform/net/CurlSession.h"

namespace zr {

namespace {

constexpr int kMaxRedirects = 10;

}  // namespace

Status BrowseLocally(const std::string& url) {
  CurlSession session;
  std::string next = url;
  // Eleven requests at most: the first and ten redirects.
  for (int step = 0; step <= kMaxRedirects; ++step) {
    // Tested before each request, so a redirect that leads off this machine is refused before
    // anything is sent to it.
    if (!IsLoopbackHttpUrl(next))
      return Error{"the browser goes only to addresses on this machine"};
    HttpExchange exchange;
    exchange.Url = next;
    exchange.ConnectTimeoutSeconds = 5;
    exchange.TotalTimeoutSeconds = 30;
    HttpOutcome outcome = session.Perform(exchange);
    if (!outcome.Answered) return Error{"the browser's request failed: " + outcome.ErrorText};
    if (outcome.Status >= 300 && outcome.Status < 400 && !outcome.Location.empty()) {
      next = outcome.Location;
      continue;
    }
    if (outcome.Status >= 400)
      return Error{"the browser's request got HTTP " + std::to_string(outcome.Status)};
    return Success();
  }
  return Error{"the browser was redirected too many times"};
}

}  // namespace zr
