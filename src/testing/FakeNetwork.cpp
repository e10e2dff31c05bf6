/*
 * Answers GET requests from a table the test fills. Get records the address, then answers on the
 * spot or queues the request with its completion for RunHeld. Both ways build the response in
 * AnswerFor, so a held request gets the answer in force when it is released, not when it was made.
 * One mutex guards all the changing state and is not held while a completion runs.
 */
#include "testing/FakeNetwork.h"

namespace zr {

FakeNetwork::FakeNetwork(Delivery delivery, std::string probe_url)
    : Mode(delivery), Probe(std::move(probe_url)) {}

void FakeNetwork::SetReachability(InternetReachability reachability) {
  std::lock_guard lock(Mutex);
  Reach = reachability;
}

void FakeNetwork::Answer(const std::string& url, WebResponse response) {
  std::lock_guard lock(Mutex);
  Answers.insert_or_assign(url, std::move(response));
}

void FakeNetwork::AnswerOk(const std::string& url, std::string body, long status) {
  WebResponse response;
  response.Status = status;
  response.Body = std::move(body);
  Answer(url, std::move(response));
}

void FakeNetwork::FailEverything(std::string error_text) {
  std::lock_guard lock(Mutex);
  Outage = std::move(error_text);
}

std::vector<std::string> FakeNetwork::Requests() const {
  std::lock_guard lock(Mutex);
  return Seen;
}

InternetReachability FakeNetwork::Reachability() {
  std::lock_guard lock(Mutex);
  return Reach;
}

void FakeNetwork::Get(WebRequest request, WebDone done) {
  {
    std::lock_guard lock(Mutex);
    Seen.push_back(request.Url);
    if (Mode == Delivery::Held) {
      Queue.emplace_back(std::move(request), std::move(done));
      return;
    }
  }
  // Outside the lock: AnswerFor takes the same mutex, which is not recursive, and the completion
  // may call Get again.
  done(AnswerFor(request));
}

size_t FakeNetwork::RunHeld() {
  size_t ran = 0;
  for (;;) {
    std::pair<WebRequest, WebDone> next;
    {
      std::lock_guard lock(Mutex);
      if (Queue.empty()) return ran;
      next = std::move(Queue.front());
      Queue.pop_front();
    }
    next.second(AnswerFor(next.first));
    ++ran;
  }
}

WebResponse FakeNetwork::AnswerFor(const WebRequest& request) const {
  std::lock_guard lock(Mutex);
  auto found = Answers.find(request.Url);
  WebResponse response;
  if (found != Answers.end()) {
    response = found->second;
    // A scripted 404 becomes a failure with the text "HTTP status 404" and keeps its body; an
    // answer already marked as failed passes unchanged.
    if (!response.Failed && (response.Status < 200 || response.Status > 299)) {
      response.Failed = true;
      response.ErrorText = "HTTP status " + std::to_string(response.Status);
    } else if (!response.Failed && response.Body.size() > request.MaxBytes) {
      // With MaxBytes 10, a body of 10 bytes passes; one of 11 is replaced by a failure that keeps
      // the status but drops the body.
      response = WebResponse{true,
                             "answer larger than " + std::to_string(request.MaxBytes) + " bytes",
                             found->second.Status,
                             {}};
    }
    return response;
  }
  response.Failed = true;
  response.ErrorText = Outage.empty() ? "no answer" : Outage;
  return response;
}

}  // namespace zr
