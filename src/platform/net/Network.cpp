/*
 * Builds the probe and the awaitable GET on Network::Get alone, so completions run on whatever
 * thread Get uses and may come before these functions return. The probe reports false for any
 * failed response, a 302 included.
 */
#include "platform/net/Network.h"

namespace zr {

namespace {
// The probe wants a status line, not a page.
constexpr size_t kProbeMaxBytes = 64 * 1024;
}  // namespace

void ProbeInternet(Network& net, std::function<void(bool online)> done) {
  net.Get({net.ProbeUrl(), kProbeMaxBytes, /*FollowRedirects=*/false},
          [done = std::move(done)](WebResponse response) { done(!response.Failed); });
}

Async<bool> ProbeInternet(Network& net) {
  Async<bool> online;
  ProbeInternet(net, [online](bool reached) { online.Complete(reached); });
  return online;
}

Async<WebResponse> Fetch(Network& net, WebRequest request) {
  Async<WebResponse> response;
  net.Get(std::move(request),
          [response](WebResponse answer) { response.Complete(std::move(answer)); });
  return response;
}

}  // namespace zr
