/*
 * Runs CurlNetwork against small servers on the local machine and checks its two uses: the probe
 * that decides whether the game is online, and the download of a web address. Both answer through
 * callbacks, which Probe and GetNow turn into blocking calls by way of a promise. The cases cover
 * statuses, time limits, certificates, redirects, size caps, refused schemes and destruction with
 * requests still open. Each test makes its own server and network, so hit counts and settings do
 * not mix.
 */
#include <gtest/gtest.h>

#include <future>

#include "platform/net/CurlNetwork.h"
#include "support/LocalServers.h"

namespace zr {
namespace {

using testing::LocalHttpServer;
using testing::SilentServer;

// The default limits for servers that answer (a loaded machine must not turn an answer into a
// time-out); small ones keep the suite fast where no answer ever comes.
NetSettings AnsweringSettings(std::string probe_url) {
  NetSettings settings;
  settings.ProbeUrl = std::move(probe_url);
  return settings;
}

// The time limits have to run out in full when no answer comes, so they set how long such a test
// takes.
NetSettings NeverAnsweredSettings(std::string probe_url) {
  NetSettings settings = AnsweringSettings(std::move(probe_url));
  settings.ConnectTimeoutSeconds = 0.3;
  settings.TotalTimeoutSeconds = 0.3;
  return settings;
}

// Waits on the future until the callback has run, so the promise captured by reference is still
// there when it is set. A callback that never came would hang the test.
bool Probe(Network& net) {
  std::promise<bool> online;
  ProbeInternet(net, [&](bool reached) { online.set_value(reached); });
  return online.get_future().get();
}

WebResponse GetNow(Network& net, WebRequest request) {
  std::promise<WebResponse> answer;
  net.Get(std::move(request), [&](WebResponse response) { answer.set_value(std::move(response)); });
  return answer.get_future().get();
}

struct ProbeCase {
  const char* Name;
  int Status;
  bool Online;
};

class ProbeAnswer : public ::testing::TestWithParam<ProbeCase> {};

// The 302 leads to a page that answers 200. Had the probe followed it, the case would count as
// online, so the expected false shows that a probe judges the first answer.
TEST_P(ProbeAnswer, OnlyASuccessCountsAsOnline) {
  LocalHttpServer server;
  const int status = GetParam().Status;
  server.Http.Get("/probe", [status](const httplib::Request&, httplib::Response& response) {
    response.status = status;
    if (status == 302) response.set_header("Location", "/landing");  // a captive portal's way
  });
  server.Http.Get("/landing", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("ok", "text/plain");
  });
  server.Start();
  CurlNetwork net(AnsweringSettings(server.Url("/probe")));
  EXPECT_EQ(Probe(net), GetParam().Online);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ProbeAnswer,
    ::testing::Values(ProbeCase{"Ok", 200, true}, ProbeCase{"NoContent", 204, true},
                      ProbeCase{"Redirect", 302, false}, ProbeCase{"NotFound", 404, false},
                      ProbeCase{"ServerError", 500, false}, ProbeCase{"Unavailable", 503, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The server accepts no conversation at all, so the failure must come from the 0.3 second limit,
// and the text has to say so.
TEST(CurlNetwork, AServerThatNeverAnswersIsOfflineOnceTheTimeLimitRunsOut) {
  SilentServer server;
  CurlNetwork net(NeverAnsweredSettings(server.Url("/probe")));
  WebResponse response = GetNow(net, {server.Url("/probe")});
  EXPECT_TRUE(response.Failed);
  EXPECT_NE(response.ErrorText.find("timed out"), std::string::npos) << response.ErrorText;
  EXPECT_FALSE(Probe(net));
}

TEST(CurlNetwork, AServerWhoseCertificateIsNotTrustedIsOffline) {
  testing::UntrustedHttpsServer server;
  CurlNetwork net(AnsweringSettings(server.Url("/probe")));
  WebResponse response = GetNow(net, {server.Url("/picture.png")});
  EXPECT_TRUE(response.Failed);
  EXPECT_NE(response.ErrorText.find("certificate"), std::string::npos) << response.ErrorText;
  EXPECT_FALSE(Probe(net));
  // The connection is given up during the TLS handshake, before any request is sent, so the
  // server's handler is never reached.
  EXPECT_EQ(server.Hits, 0);
}

TEST(CurlNetwork, ARefusedConnectionIsOffline) {
  // Nothing listens on this port, so the connection is refused at once and the default time limits
  // do not slow the test.
  CurlNetwork net(
      AnsweringSettings("http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/"));
  EXPECT_FALSE(Probe(net));
}

TEST(CurlNetwork, OfflineReportsNoReachabilityAndSendsNothing) {
  LocalHttpServer server;
  // The handler only counts, so one request that slipped out despite Offline would show in Hits.
  server.Http.Get("/probe",
                  [&server](const httplib::Request&, httplib::Response&) { ++server.Hits; });
  server.Start();
  NetSettings settings = AnsweringSettings(server.Url("/probe"));
  settings.Offline = true;
  CurlNetwork net(settings);
  EXPECT_EQ(net.Reachability(), InternetReachability::NotReachable);
  EXPECT_FALSE(Probe(net));
  WebResponse response = GetNow(net, {server.Url("/probe")});
  EXPECT_TRUE(response.Failed);
  EXPECT_EQ(server.Hits, 0);
}

TEST(CurlNetwork, APictureDownloadReturnsTheBytesExactly) {
  // The length of 17 is given because the text contains zero bytes, at the first of which the
  // string would otherwise end.
  const std::string picture("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17);
  LocalHttpServer server;
  server.Http.Get("/p.png", [&](const httplib::Request&, httplib::Response& response) {
    response.set_content(picture, "image/png");
  });
  server.Start();
  CurlNetwork net(AnsweringSettings(server.Url()));
  // The second value is the size cap in bytes; 1024 is well above the 17 sent.
  WebResponse response = GetNow(net, {server.Url("/p.png"), 1024});
  ASSERT_FALSE(response.Failed) << response.ErrorText;
  EXPECT_EQ(response.Status, 200);
  EXPECT_EQ(response.Body, picture);
}

// Unlike the probe, a download follows a redirect to another web address. A redirect to a file
// address must fail, and the empty body shows that nothing from the local disk was returned.
TEST(CurlNetwork, APictureDownloadFollowsRedirectsButNeverToAnotherScheme) {
  LocalHttpServer server;
  server.Http.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
    response.status = 302;
    response.set_header("Location", "/p.png");
  });
  server.Http.Get("/p.png", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("PNG", "image/png");
  });
  server.Http.Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
    response.status = 302;
    response.set_header("Location", "file:///etc/hostname");
  });
  server.Start();
  CurlNetwork net(AnsweringSettings(server.Url()));
  WebResponse moved = GetNow(net, {server.Url("/moved")});
  ASSERT_FALSE(moved.Failed) << moved.ErrorText;
  EXPECT_EQ(moved.Body, "PNG");
  WebResponse to_file = GetNow(net, {server.Url("/to-file")});
  EXPECT_TRUE(to_file.Failed);
  EXPECT_TRUE(to_file.Body.empty());
}

// Whether the server announces the size or not, an answer over the cap fails and keeps nothing.
class OverTheCap : public ::testing::TestWithParam<bool> {};

TEST_P(OverTheCap, FailsWithoutABody) {
  // True sends the size in a header up front; false sends chunks without one, so the excess can be
  // noticed only while the data arrives.
  const bool announced = GetParam();
  const std::string big(100000, 'x');
  LocalHttpServer server;
  server.Http.Get("/big", [&](const httplib::Request&, httplib::Response& response) {
    if (announced) {
      response.set_content(big, "application/octet-stream");
    } else {
      response.set_chunked_content_provider("application/octet-stream",
                                            [&](size_t, httplib::DataSink& sink) {
                                              // Ten chunks of 10000 bytes add up to the same
                                              // 100000 bytes as the announced answer.
                                              for (int i = 0; i < 10; ++i)
                                                sink.write(big.data(), 10000);
                                              sink.done();
                                              return true;
                                            });
    }
  });
  server.Start();
  CurlNetwork net(AnsweringSettings(server.Url()));
  // The cap of 4096 is less than the first chunk, and the part received before the failure must
  // not be handed out.
  WebResponse response = GetNow(net, {server.Url("/big"), 4096});
  EXPECT_TRUE(response.Failed);
  EXPECT_NE(response.ErrorText.find("larger than 4096 bytes"), std::string::npos)
      << response.ErrorText;
  EXPECT_TRUE(response.Body.empty());
}

INSTANTIATE_TEST_SUITE_P(SizeAnnounced, OverTheCap, ::testing::Bool());

// An address without a scheme is refused like one with a foreign scheme. Each refusal still
// reaches the callback, or GetNow would never return.
TEST(CurlNetwork, OnlyWebAddressesAreRequested) {
  CurlNetwork net(AnsweringSettings("http://127.0.0.1:1/"));
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "/etc/hostname", ""}) {
    WebResponse response = GetNow(net, {url});
    EXPECT_TRUE(response.Failed) << url;
    EXPECT_TRUE(response.Body.empty()) << url;
  }
}

// A query can carry an access token, and error texts tend to end up in logs. The status stays
// available in its own field even though the request counts as failed.
TEST(CurlNetwork, ErrorsNeverRepeatTheAddressQuery) {
  LocalHttpServer server;
  server.Http.Get("/photo", [](const httplib::Request&, httplib::Response& response) {
    response.status = 403;
  });
  server.Start();
  CurlNetwork net(AnsweringSettings(server.Url()));
  WebResponse response = GetNow(net, {server.Url("/photo?token=s3cret")});
  EXPECT_TRUE(response.Failed);
  EXPECT_EQ(response.Status, 403);
  EXPECT_EQ(response.ErrorText.find("s3cret"), std::string::npos) << response.ErrorText;
}

TEST(CurlNetwork, DestroyingItDropsARequestUnderWayUnanswered) {
  SilentServer server;
  // The default limits are used so that neither request can time out, and thereby be answered,
  // before the scope ends.
  NetSettings settings = AnsweringSettings(server.Url());
  // Declared outside the block because the callbacks refer to it and must not outlive it, and
  // atomic because they may run on another thread.
  std::atomic<int> answered{0};
  {
    // Leaving this scope destroys the network with two requests open. Its destructor has to return
    // without calling either callback.
    CurlNetwork net(settings);
    net.Get({server.Url("/slow")}, [&](WebResponse) { ++answered; });
    net.Get({server.Url("/queued")}, [&](WebResponse) { ++answered; });
  }
  EXPECT_EQ(answered, 0);
}

}  // namespace
}  // namespace zr
