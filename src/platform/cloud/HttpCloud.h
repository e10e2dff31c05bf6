#pragma once
// The cloud over HTTP: a client of the tree protocol (GET and PUT of BASE/key/key.json), as
// served by zerunda-cloud serve and by the hosted service. Requests run one at a time in asking
// order on one worker thread; completions run there. Keys are percent-encoded, so a key can
// only ever name its own node. "Does not exist" (a null answer) and "the read failed" stay
// apart; transient read failures are retried (CloudSettings). The access token goes in a
// header with each request and nowhere else.
// Destruction aborts the request under way and drops the queued ones unanswered.

#include <memory>

#include "platform/Result.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/cloud/CloudSettings.h"
#include "platform/net/CurlSession.h"
#include "platform/net/SerialWorker.h"

namespace zr {

class HttpCloud : public CloudDatabase {
 public:
  // The base must be an http:// or https:// address without query or fragment; with an access
  // token, https:// unless the host is this machine (CheckTokenTransport).
  static Result<std::unique_ptr<HttpCloud>> Open(std::string_view base_url, CloudSettings settings);
  ~HttpCloud() override;
  HttpCloud(const HttpCloud&) = delete;
  HttpCloud& operator=(const HttpCloud&) = delete;

  void ReadNode(const CloudPath& path, CloudReadDone done) override;
  void WriteNode(const CloudPath& path, std::string json, CloudWriteDone done) override;
  void Settle(double max_seconds) override;

  // BASE/k1/k2.json with every key percent-encoded ("BASE/.json" for the root).
  std::string NodeUrl(const CloudPath& path) const;

 private:
  HttpCloud(std::string base_url, CloudSettings settings);
  HttpExchange Exchange(std::string method, const CloudPath& path) const;
  // Performs the exchange with the bearer token of the moment (see CloudSettings::Tokens).
  HttpOutcome PerformSigned(HttpExchange exchange);
  CloudRead Read(const CloudPath& path);
  CloudWrite Write(const CloudPath& path, std::string json);

  const std::string Base;
  const CloudSettings Settings;
  // The player's token, which comes after the cloud was opened, obeys the same rule as the
  // access token: plain http only to this machine. Elsewhere it is never asked for.
  const bool TokensMayTravel;
  CurlSession Session;
  SerialWorker Worker{SerialWorker::AtStop::Drop};  // last: starts after everything it uses
};

// Whether a token may be sent to that base address: over https:// to any host, over plain
// http:// only to this machine (127.0.0.0/8, ::1, localhost), where nobody else can read it.
// An error says why not.
Status CheckTokenTransport(std::string_view base_url);

// Percent-encodes everything but A-Z a-z 0-9 - _ ~.
std::string PercentEncode(std::string_view text);

}  // namespace zr
