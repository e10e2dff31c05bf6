/*
 * Runs a small HTTP server on its own thread and hands the first callback request to whoever
 * waits. Open binds the port before it starts the thread, so the redirect address is known on
 * return; the handler fills Answer under Mutex and wakes Wait. Arrived and Cancelled are never
 * reset, so one object serves one sign-in.
 */
#include "platform/identity/LoopbackRedirect.h"

#include <httplib.h>

#include <chrono>

namespace zr {

namespace {

constexpr const char* kPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Zerunda</title></head><body>"
    "<p>%s</p></body></html>";

std::string Page(const char* text) {
  std::string page = kPage;
  page.replace(page.find("%s"), 2, text);
  return page;
}

}  // namespace

LoopbackRedirect::LoopbackRedirect() : Http(std::make_unique<httplib::Server>()) {}

Result<std::unique_ptr<LoopbackRedirect>> LoopbackRedirect::Open() {
  std::unique_ptr<LoopbackRedirect> redirect(new LoopbackRedirect());
  // The handler and the thread keep this raw pointer; the object stays at its heap address when
  // the unique_ptr is moved.
  LoopbackRedirect* self = redirect.get();
  self->Http->set_read_timeout(std::chrono::seconds(5));
  self->Http->Get(
      "/callback", [self](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(self->Mutex);
        response.set_header("Cache-Control", "no-store");
        // A page loaded again, or a request after a cancel, must leave Answer as it is.
        if (self->Arrived || self->Cancelled) {
          response.status = 410;
          response.set_content(Page("This sign-in is over. Go back to the game."),
                               "text/html; charset=utf-8");
          return;
        }
        self->Arrived = true;
        self->Answer.Outcome = RedirectArrival::Kind::Answered;
        self->Answer.Code = request.get_param_value("code");
        self->Answer.State = request.get_param_value("state");
        self->Answer.Error = request.get_param_value("error");
        self->Changed.notify_all();
        response.set_content(Page("Signed in: you can close this page and go back to the game."),
                             "text/html; charset=utf-8");
      });
  const int port = self->Http->bind_to_any_port("127.0.0.1");
  // No thread runs yet here, so the destructor has nothing to join.
  if (port <= 0) return Error{"cannot listen on 127.0.0.1 for the sign-in's answer"};
  self->Uri = "http://127.0.0.1:" + std::to_string(port) + "/callback";
  self->Serving = std::thread([self] {
    self->Http->listen_after_bind();
    // Set once the server has returned; the destructor repeats its stop until it sees this.
    self->Finished = true;
  });
  return redirect;
}

LoopbackRedirect::~LoopbackRedirect() {
  Cancel();
  // The server ignores a stop that comes before it runs: ask until it has returned.
  while (Serving.joinable() && !Finished) {
    Http->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (Serving.joinable()) Serving.join();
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
