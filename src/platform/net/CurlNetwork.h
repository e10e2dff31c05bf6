#pragma once
// The real network: web requests over libcurl, one at a time in asking order on a worker
// thread, with the time limits of NetSettings; reachability from the system's network
// interfaces (one that is up, running and not loopback). --offline reports none and fails
// every request at once, on the calling thread.
// Destruction aborts the request under way and drops the queued ones unanswered.

#include <chrono>

#include "platform/net/CurlSession.h"
#include "platform/net/Network.h"
#include "platform/net/SerialWorker.h"

namespace zr {

class CurlNetwork : public Network {
 public:
  explicit CurlNetwork(NetSettings settings);
  ~CurlNetwork() override;
  CurlNetwork(const CurlNetwork&) = delete;
  CurlNetwork& operator=(const CurlNetwork&) = delete;

  InternetReachability Reachability() override;
  void Get(WebRequest request, WebDone done) override;
  const std::string& ProbeUrl() const override { return Settings.ProbeUrl; }

 private:
  WebResponse Exchange(const WebRequest& request);

  const NetSettings Settings;
  CurlSession Session;
  // Reachability is asked every frame; the interfaces are looked at once a second at most.
  InternetReachability CachedReach = InternetReachability::NotReachable;
  std::chrono::steady_clock::time_point ReachCheckedAt{};
  bool ReachChecked = false;
  SerialWorker Worker{SerialWorker::AtStop::Drop};  // last: starts after everything it uses
};

// Whether the system has a network interface that is up, running and not loopback.
bool HasNetworkInterface();

}  // namespace zr
