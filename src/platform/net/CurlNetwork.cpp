/*
 * Answers reachability from a short-lived cache and runs GET requests one after another on the
 * worker. Get refuses offline use and bad addresses on the calling thread, before anything is
 * queued; the rest goes through Exchange, which maps a CurlSession outcome to a WebResponse.
 * Cancelling the session both aborts the transfer and suppresses the callback.
 */
#include "platform/net/CurlNetwork.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace zr {

namespace {

bool IsWebAddress(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

WebResponse Failure(std::string text, long status = 0) {
  WebResponse response;
  response.Failed = true;
  response.ErrorText = std::move(text);
  response.Status = status;
  return response;
}

}  // namespace

bool HasNetworkInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
    // Interfaces without an address are listed with a null pointer here, so this must come before
    // the family is read.
    if (entry->ifa_addr == nullptr) continue;
    int family = entry->ifa_addr->sa_family;
    unsigned flags = entry->ifa_flags;
    found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
            (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

CurlNetwork::CurlNetwork(NetSettings settings) : Settings(std::move(settings)) {}

CurlNetwork::~CurlNetwork() {
  // Stopping comes before cancelling, and both happen before any member is destroyed, since queued
  // jobs use this object and its session.
  Worker.Stop();
  Session.Cancel();  // ends the request under way; the worker's thread is joined after this
}

InternetReachability CurlNetwork::Reachability() {
  if (Settings.Offline) return InternetReachability::NotReachable;
  auto now = std::chrono::steady_clock::now();
  // ReachChecked forces the first look, when ReachCheckedAt holds no real time yet. After a look
  // at 10.0 s, a call at 10.9 s gets the cached answer and one at 11.0 s looks again.
  if (!ReachChecked || now - ReachCheckedAt >= std::chrono::seconds(1)) {
    CachedReach = HasNetworkInterface() ? InternetReachability::ReachableViaLocalAreaNetwork
                                        : InternetReachability::NotReachable;
    ReachCheckedAt = now;
    ReachChecked = true;
  }
  return CachedReach;
}

void CurlNetwork::Get(WebRequest request, WebDone done) {
  // Calling an empty std::function throws, so a missing callback becomes one that does nothing.
  if (!done) done = [](WebResponse) {};
  if (Settings.Offline) {
    done(Failure("offline"));
    return;
  }
  if (!IsWebAddress(request.Url)) {
    done(Failure("not a web address (http:// or https://)"));
    return;
  }
  Worker.Post([this, request = std::move(request), done = std::move(done)] {
    WebResponse response = Exchange(request);
    if (!Session.IsCancelled()) done(std::move(response));  // shutting down: the answer is dropped
  });
}

WebResponse CurlNetwork::Exchange(const WebRequest& request) {
  HttpExchange exchange;
  exchange.Url = request.Url;
  exchange.MaxBytes = request.MaxBytes;
  exchange.ConnectTimeoutSeconds = Settings.ConnectTimeoutSeconds;
  exchange.TotalTimeoutSeconds = Settings.TotalTimeoutSeconds;
  exchange.MaxRedirects = request.FollowRedirects ? Settings.MaxRedirects : 0;
  HttpOutcome outcome = Session.Perform(exchange);
  if (!outcome.Answered) return Failure(UrlForMessages(request.Url) + ": " + outcome.ErrorText);
  // With redirects off, a 302 arrives here as an answer and becomes a failure that still carries
  // status 302. Failures without an answer keep status 0.
  if (outcome.Status < 200 || outcome.Status > 299) {
    return Failure(UrlForMessages(request.Url) + ": HTTP status " + std::to_string(outcome.Status),
                   outcome.Status);
  }
  WebResponse response;
  response.Status = outcome.Status;
  response.Body = std::move(outcome.Body);
  return response;
}

}  // namespace zr
