#include "platform/cloud/HttpCloud.h"

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "platform/json/JsonDocument.h"
#include "platform/net/CurlLibrary.h"
#include "platform/runtime/Log.h"

namespace zr {

namespace {

// Without an answer only a timeout counts as passing; other connection failures are reported at
// once.
bool Transient(const HttpOutcome& outcome) {
  if (!outcome.Answered) return outcome.TimedOut;
  return outcome.Status == 408 || outcome.Status == 429 ||
         (outcome.Status >= 500 && outcome.Status <= 599);
}

// "HTTP status 403: Permission denied" with the server's own error text when it sent one.
std::string StatusText(const HttpOutcome& outcome) {
  std::string text = "HTTP status " + std::to_string(outcome.Status);
  Result<JsonDocument> document = JsonDocument::Parse(outcome.Body);
  std::string_view reason;
  // In simdjson get returns an error code, so "not" means success. A body that is not JSON, or
  // whose "error" is not a string, leaves just the status number.
  if (document && !document.Value().Root()["error"].get(reason)) {
    text += ": " + std::string(reason.substr(0, 200));
  }
  return text;
}

// What went wrong with the base address, or empty when it is usable.
std::string CheckBase(const std::string& base) {
  if (base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) {
    return "the cloud address must start with http:// or https://";
  }
  Result<const CurlLibrary*> loaded = LoadCurl();
  if (!loaded) return loaded.ErrorMessage();
  const CurlLibrary& curl = *loaded.Value();
  CURLU* url = curl.Url();
  std::string problem;
  if (curl.UrlSet(url, CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) {
    problem = "the cloud address is not a valid URL";
  } else {
    char* part = nullptr;
    if (curl.UrlGet(url, CURLUPART_HOST, &part, 0) != CURLUE_OK || part == nullptr ||
        part[0] == '\0') {
      problem = "the cloud address has no host";
    }
    curl.Free(part);
    for (auto [which, name] :
         {std::pair{CURLUPART_QUERY, "a query"}, std::pair{CURLUPART_FRAGMENT, "a fragment"},
          std::pair{CURLUPART_USER, "a user name (give the access token instead)"}}) {
      part = nullptr;
      if (problem.empty() && curl.UrlGet(url, which, &part, 0) == CURLUE_OK && part != nullptr) {
        problem = std::string("the cloud address must not hold ") + name;
      }
      curl.Free(part);
    }
  }
  curl.UrlCleanup(url);
  return problem;
}

}  // namespace

// Works byte by byte, so a character of several bytes gets several escapes: "é" (C3 A9) becomes
// %C3%A9. A slash becomes %2F and cannot start a new path segment.
std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
        (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    }
  }
  return out;
}

Status CheckTokenTransport(std::string_view base_url) {
  if (base_url.rfind("https://", 0) == 0) return Success();
  std::string host;
  Result<const CurlLibrary*> loaded = LoadCurl();
  if (!loaded) return Error{loaded.ErrorMessage()};
  const CurlLibrary& curl = *loaded.Value();
  CURLU* url = curl.Url();
  char* part = nullptr;
  if (curl.UrlSet(url, CURLUPART_URL, std::string(base_url).c_str(), 0) == CURLUE_OK &&
      curl.UrlGet(url, CURLUPART_HOST, &part, 0) == CURLUE_OK && part != nullptr) {
    host = part;
  }
  curl.Free(part);
  curl.UrlCleanup(url);
  in_addr v4{};
  const bool loopback =
      host == "localhost" || host == "[::1]" ||
      (inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127);
  if (loopback) return Success();
  return Error{"the access token is sent only over https://, or over http:// to this machine; \"" +
               std::string(base_url.substr(0, 200)) +
               "\" would carry it in the clear: use https://"};
}

Result<std::unique_ptr<HttpCloud>> HttpCloud::Open(std::string_view base_url,
                                                   CloudSettings settings) {
  std::string base(base_url);
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::string problem = CheckBase(base);
  if (!problem.empty()) return Error{problem};
  if (!settings.AccessToken.empty()) {
    Status transport = CheckTokenTransport(base);
    if (!transport) return Error{transport.ErrorMessage()};
  }
  return std::unique_ptr<HttpCloud>(new HttpCloud(std::move(base), std::move(settings)));
}

// TokensMayTravel is computed from the Base member, since base_url has been moved from by then;
// Base must stay declared before it.
HttpCloud::HttpCloud(std::string base_url, CloudSettings settings)
    : Base(std::move(base_url)),
      Settings(std::move(settings)),
      TokensMayTravel(CheckTokenTransport(Base).Ok()) {
  if (Settings.Tokens && !TokensMayTravel)
    log::Info("the player's sign-in is not sent to a cloud over plain http: use https://");
}

HttpCloud::~HttpCloud() {
  Worker.Stop();
  Session.Cancel();  // ends the exchange under way; the worker's thread is joined after this
}

std::string HttpCloud::NodeUrl(const CloudPath& path) const {
  std::string url = Base + "/";
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) url.push_back('/');
    url += PercentEncode(path[i]);
  }
  return url + ".json";
}

void HttpCloud::ReadNode(const CloudPath& path, CloudReadDone done) {
  Worker.Post([this, path, done = std::move(done)] {
    CloudRead read = Read(path);
    if (!Session.IsCancelled()) done(std::move(read));
  });
}

void HttpCloud::WriteNode(const CloudPath& path, std::string json, CloudWriteDone done) {
  // The lambda is mutable so that the captured json can be moved into Write instead of copied.
  Worker.Post([this, path, json = std::move(json), done = std::move(done)]() mutable {
    CloudWrite write = Write(path, std::move(json));
    if (!Session.IsCancelled()) done(std::move(write));
  });
}

void HttpCloud::Settle(double max_seconds) {
  // The worker runs its jobs in order: when this one runs, every earlier request has ended.
  auto settled = std::make_shared<std::promise<void>>();
  // The job shares ownership of the promise because the wait may run out first; the job can then
  // still set it after this method has returned.
  std::future<void> done = settled->get_future();
  Worker.Post([settled] { settled->set_value(); });
  done.wait_for(std::chrono::duration<double>(max_seconds));
}

HttpExchange HttpCloud::Exchange(std::string method, const CloudPath& path) const {
  HttpExchange exchange;
  exchange.Method = std::move(method);
  exchange.Url = NodeUrl(path);
  exchange.MaxBytes = Settings.MaxReadBytes;
  exchange.ConnectTimeoutSeconds = Settings.ConnectTimeoutSeconds;
  exchange.TotalTimeoutSeconds = Settings.TotalTimeoutSeconds;
  exchange.Headers = {"Accept: application/json"};
  return exchange;
}

// Takes its own copy of the exchange, so the header added here never reaches the caller's and each
// read attempt asks for the token anew. A player's token goes before the access token; a refusal
// of the access token is final, as there is nothing to renew.
HttpOutcome HttpCloud::PerformSigned(HttpExchange exchange) {
  const std::string token =
      Settings.Tokens && TokensMayTravel ? Settings.Tokens->BearerToken(false) : "";
  const std::string& sent = token.empty() ? Settings.AccessToken : token;
  if (!sent.empty()) exchange.Headers.push_back("Authorization: Bearer " + sent);
  HttpOutcome outcome = Session.Perform(exchange);
  if (token.empty() || !outcome.Answered || (outcome.Status != 401 && outcome.Status != 403))
    return outcome;
  // The player's token may have expired early or been revoked: once more with a fresh one.
  const std::string renewed = Settings.Tokens->BearerToken(true);
  // The same token would only be refused again, so the first refusal is returned.
  if (renewed.empty() || renewed == token) return outcome;
  // The authorization header was added last, so back() replaces it and the request does not carry
  // two.
  exchange.Headers.back() = "Authorization: Bearer " + renewed;
  return Session.Perform(exchange);
}

CloudRead HttpCloud::Read(const CloudPath& path) {
  const HttpExchange exchange = Exchange("GET", path);
  CloudRead read;
  // Starts as failed, so every early return reports a failure; only a parsed 200 answer clears it.
  read.Failed = true;
  double delay = Settings.FirstRetryDelaySeconds;
  // With the default settings a read that keeps timing out is tried, waits 1 second, is tried
  // again, waits 2 seconds, and fails after the third try.
  for (int attempt = 1;; ++attempt) {
    HttpOutcome outcome = PerformSigned(exchange);
    if (outcome.Answered && outcome.Status == 200) {
      Result<JsonDocument> document = JsonDocument::Parse(outcome.Body);
      // A 200 answer that is not JSON ends the read without another try.
      if (!document) {
        read.ErrorText = "the cloud's answer is " + document.ErrorMessage();
        return read;
      }
      read.Failed = false;
      read.Exists = !document.Value().Root().is_null();
      read.Json = read.Exists ? std::move(outcome.Body) : "null";
      return read;
    }
    read.ErrorText = outcome.Answered ? StatusText(outcome) : outcome.ErrorText;
    if (outcome.Cancelled || !Transient(outcome) || attempt >= Settings.ReadTries) return read;
    // A negative value means there is no wait asked by the server. With the default cap, a request
    // for 120 seconds becomes 30. The own delay doubles after each wait, even when it was not the
    // one used.
    double wait = outcome.RetryAfterSeconds >= 0
                      ? std::min(outcome.RetryAfterSeconds, Settings.MaxRetryAfterSeconds)
                      : delay;
    log::Info("cloud read of \"" + CloudPathText(path) + "\" failed (" + read.ErrorText +
              "), trying again");
    if (!Worker.Pause(wait)) return read;
    delay *= 2;
  }
}

// Parsing first keeps malformed JSON from being sent at all. There is no retry loop here: after a
// timeout the caller gets a failure, although the server may have stored the value.
CloudWrite HttpCloud::Write(const CloudPath& path, std::string json) {
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return CloudWrite{true, "nothing written: " + document.ErrorMessage()};
  HttpExchange exchange = Exchange("PUT", path);
  exchange.Headers.push_back("Content-Type: application/json");
  exchange.Body = std::move(json);
  HttpOutcome outcome = PerformSigned(std::move(exchange));
  if (!outcome.Answered) return CloudWrite{true, outcome.ErrorText};
  // Any 2xx status counts as written, and the answer's body is not looked at.
  if (outcome.Status < 200 || outcome.Status > 299) return CloudWrite{true, StatusText(outcome)};
  return CloudWrite{};
}

}  // namespace zr
