#pragma once
// A network for tests: answers come from a table of addresses, the reachability is whatever the
// test sets, and every request is recorded. Answers are given at once on the calling thread
// (Immediate) or when the test calls RunHeld (Held), so a test can look at the game while a
// request is outstanding. Held requests still queued at destruction are dropped unanswered.

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/net/Network.h"

namespace zr {

class FakeNetwork : public Network {
 public:
  enum class Delivery { Immediate, Held };

  explicit FakeNetwork(Delivery delivery = Delivery::Immediate,
                       std::string probe_url = kDefaultProbeUrl);

  void SetReachability(InternetReachability reachability);
  // The answer to a GET of that exact address. An address without one fails ("no answer").
  void Answer(const std::string& url, WebResponse response);
  // A 2xx answer with that body.
  void AnswerOk(const std::string& url, std::string body, long status = 200);
  // Every address without its own answer fails with that text (a network that is down).
  void FailEverything(std::string error_text);

  std::vector<std::string> Requests() const;
  // Held: answers the queued requests in order, including requests their completions make.
  size_t RunHeld();

  InternetReachability Reachability() override;
  void Get(WebRequest request, WebDone done) override;
  const std::string& ProbeUrl() const override { return Probe; }

 private:
  WebResponse AnswerFor(const WebRequest& request) const;

  const Delivery Mode;
  const std::string Probe;
  mutable std::mutex Mutex;
  InternetReachability Reach = InternetReachability::ReachableViaLocalAreaNetwork;
  std::map<std::string, WebResponse, std::less<>> Answers;
  std::string Outage;
  std::vector<std::string> Seen;
  std::deque<std::pair<WebRequest, WebDone>> Queue;
};

}  // namespace zr
