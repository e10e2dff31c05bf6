#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/identity/LoopbackRedirect.h"

namespace zr {
namespace {

int Port(const LoopbackRedirect& redirect) {
  const std::string& uri = redirect.RedirectUri();
  const std::size_t colon = uri.rfind(':');
  return std::stoi(uri.substr(colon + 1, uri.find('/', colon) - colon - 1));
}

// A browser's connection: connects at once, sends when asked, reads the whole answer.
class Client {
 public:
  explicit Client(const LoopbackRedirect& redirect) : Fd(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(Port(redirect)));
    Connected = ::connect(Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Client() { ::close(Fd); }
  void Send(const std::string& bytes) {
    (void)!::send(Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }
  std::string Answer() {
    std::string answer;
    char bytes[4096];
    for (ssize_t got; (got = ::recv(Fd, bytes, sizeof bytes, 0)) > 0;)
      answer.append(bytes, static_cast<std::size_t>(got));
    return answer;
  }
  std::string Get(const std::string& target) {
    Send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    return Answer();
  }
  bool Connected = false;

 private:
  int Fd;
};

std::string StatusLine(const std::string& answer) {
  return answer.substr(0, answer.find("\r\n"));
}

TEST(LoopbackRedirect, TheFirstCallbackIsTheAnswerDecodedAndLaterOnesAreGone) {
  auto redirect = LoopbackRedirect::Open().Value();
  EXPECT_EQ(redirect->RedirectUri().rfind("http://127.0.0.1:", 0), 0u);
  Client browser(*redirect);
  ASSERT_TRUE(browser.Connected);
  const std::string answer =
      browser.Get("/callback?state=s+1%2F2&code=a%2Bb%zz&code=second&error=");
  EXPECT_EQ(StatusLine(answer), "HTTP/1.1 200 OK");
  EXPECT_NE(answer.find("Cache-Control: no-store"), std::string::npos);
  EXPECT_NE(answer.find("go back to the game"), std::string::npos);
  const RedirectArrival arrival = redirect->Wait(5);
  EXPECT_EQ(arrival.Outcome, RedirectArrival::Kind::Answered);
  EXPECT_EQ(arrival.Code, "a+b%zz");
  EXPECT_EQ(arrival.State, "s 1/2");
  EXPECT_EQ(arrival.Error, "");
  Client again(*redirect);
  EXPECT_EQ(StatusLine(again.Get("/callback?code=other")), "HTTP/1.1 410 Gone");
  EXPECT_EQ(redirect->Wait(0).Code, "a+b%zz");
}

struct Refused {
  const char* Request;
  const char* Status;
};

class LoopbackRedirectRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(LoopbackRedirectRefuses, WhatIsNotTheCallbackAndWaitsOn) {
  auto redirect = LoopbackRedirect::Open().Value();
  Client browser(*redirect);
  browser.Send(GetParam().Request);
  EXPECT_EQ(StatusLine(browser.Answer()), GetParam().Status);
  EXPECT_EQ(redirect->Wait(0.05).Outcome, RedirectArrival::Kind::TimedOut);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, LoopbackRedirectRefuses,
    ::testing::Values(Refused{"GET /favicon.ico HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
                      Refused{"GET /callbackx?code=a HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
                      Refused{"POST /callback?code=a HTTP/1.1\r\n\r\n",
                              "HTTP/1.1 405 Method Not Allowed"},
                      Refused{"nonsense\r\n\r\n", "HTTP/1.1 400 Bad Request"}));

TEST(LoopbackRedirect, AHugeRequestHeadIsRefused) {
  auto redirect = LoopbackRedirect::Open().Value();
  Client browser(*redirect);
  browser.Send("GET /callback?code=" + std::string(20000, 'a'));
  EXPECT_EQ(StatusLine(browser.Answer()), "HTTP/1.1 431 Request Header Fields Too Large");
  EXPECT_EQ(redirect->Wait(0.05).Outcome, RedirectArrival::Kind::TimedOut);
}

// Browsers open spare connections that send nothing: they must not hold up the real one, nor
// the game when the sign-in ends.
TEST(LoopbackRedirect, SilentConnectionsHoldUpNeitherTheAnswerNorTheEnd) {
  auto redirect = LoopbackRedirect::Open().Value();
  Client spare(*redirect);
  Client half(*redirect);
  half.Send("GET /callback?code=");
  Client browser(*redirect);
  // Either wait would be the silent ones' 5 s read timeout.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StatusLine(browser.Get("/callback?code=c&state=s")), "HTTP/1.1 200 OK");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(redirect->Wait(5).Code, "c");
  start = std::chrono::steady_clock::now();
  redirect.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(LoopbackRedirect, CancelEndsTheWaitAndTheCallbackIsGoneAfter) {
  auto redirect = LoopbackRedirect::Open().Value();
  redirect->Cancel();
  EXPECT_EQ(redirect->Wait(5).Outcome, RedirectArrival::Kind::Cancelled);
  Client browser(*redirect);
  EXPECT_EQ(StatusLine(browser.Get("/callback?code=late")), "HTTP/1.1 410 Gone");
}

}  // namespace
}  // namespace zr
