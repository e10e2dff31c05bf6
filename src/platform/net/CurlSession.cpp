#include "platform/net/CurlSession.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/net/CurlLibrary.h"

namespace zr {

namespace {

struct Receiver {
  std::string* Body;
  size_t MaxBytes;
  bool TooLarge = false;
  double RetryAfter = -1.0;
  decltype(&curl_getdate) Getdate;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* receiver = static_cast<Receiver*>(user);
  size_t bytes = size * count;
  // The cap is inclusive: with a limit of 10 and 8 bytes held, 2 more fit but 3 more end the
  // transfer. TooLarge records the reason, which curl's own write error would not tell.
  if (receiver->Body->size() + bytes > receiver->MaxBytes) {
    receiver->TooLarge = true;
    return 0;  // curl stops with a write error
  }
  receiver->Body->append(data, bytes);
  return bytes;
}

// Retry-After is either a number of seconds or an HTTP date.
double ParseRetryAfter(std::string value, decltype(&curl_getdate) getdate) {
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
    value.pop_back();
  size_t start = value.find_first_not_of(' ');
  if (start == std::string::npos) return -1.0;
  value.erase(0, start);
  if (value.find_first_not_of("0123456789") == std::string::npos) {
    return value.size() > 9 ? 1e9 : std::strtod(value.c_str(), nullptr);
  }
  time_t when = getdate(value.c_str(), nullptr);
  if (when < 0) return -1.0;
  double wait = std::difftime(when, std::time(nullptr));
  return wait < 0 ? 0.0 : wait;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* receiver = static_cast<Receiver*>(user);
  size_t bytes = size * count;
  std::string line(data, bytes);
  constexpr std::string_view kName = "retry-after:";
  if (line.size() > kName.size()) {
    bool match = true;
    for (size_t i = 0; i < kName.size() && match; ++i) {
      match = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i]))) == kName[i];
    }
    if (match) receiver->RetryAfter = ParseRetryAfter(line.substr(kName.size()), receiver->Getdate);
  }
  return bytes;
}

long Millis(double seconds) {
  return seconds <= 0 ? 1 : static_cast<long>(std::ceil(seconds * 1000.0));
}

}  // namespace

std::string UrlForMessages(const std::string& url) {
  size_t cut = url.find_first_of("?#");
  return cut == std::string::npos ? url : url.substr(0, cut);
}

CurlSession::CurlSession() = default;

CurlSession::~CurlSession() {
  if (!Curl) return;
  if (Easy) Curl->EasyCleanup(static_cast<CURL*>(Easy));
  if (Multi) Curl->MultiCleanup(static_cast<CURLM*>(Multi));
}

void CurlSession::Cancel() {
  Cancelled.store(true);
  std::lock_guard lock(HandlesMutex);
  if (Multi) Curl->MultiWakeup(static_cast<CURLM*>(Multi));
}

std::string CurlSession::Start() {
  std::lock_guard lock(HandlesMutex);
  if (Multi && Easy) return {};
  if (!Curl) {
    Result<const CurlLibrary*> loaded = LoadCurl();
    if (!loaded) return loaded.ErrorMessage();
    Curl = loaded.Value();
  }
  if (!Multi) Multi = Curl->MultiInit();
  if (!Easy) Easy = Curl->EasyInit();
  return Multi && Easy ? std::string() : std::string("the HTTP client could not start");
}

HttpOutcome CurlSession::Perform(const HttpExchange& exchange) {
  HttpOutcome outcome;
  if (Cancelled.load()) {
    outcome.Cancelled = true;
    outcome.ErrorText = "cancelled";
    return outcome;
  }
  if (std::string problem = Start(); !problem.empty()) {
    outcome.ErrorText = std::move(problem);
    return outcome;
  }
  const CurlLibrary& curl = *Curl;
  CURLM* multi = static_cast<CURLM*>(Multi);
  CURL* easy = static_cast<CURL*>(Easy);
  curl.EasyReset(easy);

  Receiver receiver{&outcome.Body, exchange.MaxBytes, false, -1.0, curl.Getdate};
  char error_buffer[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  for (const std::string& header : exchange.Headers)
    headers = curl.SlistAppend(headers, header.c_str());

  curl.EasySetopt(easy, CURLOPT_URL, exchange.Url.c_str());
  curl.EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.EasySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.EasySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.EasySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl.EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.EasySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(exchange.ConnectTimeoutSeconds));
  curl.EasySetopt(easy, CURLOPT_TIMEOUT_MS, Millis(exchange.TotalTimeoutSeconds));
  curl.EasySetopt(easy, CURLOPT_FOLLOWLOCATION, exchange.MaxRedirects > 0 ? 1L : 0L);
  curl.EasySetopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(exchange.MaxRedirects));
  curl.EasySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(exchange.MaxBytes));
  curl.EasySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl.EasySetopt(easy, CURLOPT_USERAGENT, "zerunda/0.1");
  curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl.EasySetopt(easy, CURLOPT_WRITEDATA, &receiver);
  curl.EasySetopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl.EasySetopt(easy, CURLOPT_HEADERDATA, &receiver);
  curl.EasySetopt(easy, CURLOPT_ERRORBUFFER, error_buffer);
  if (headers) curl.EasySetopt(easy, CURLOPT_HTTPHEADER, headers);
  if (exchange.Method == "GET") {
    curl.EasySetopt(easy, CURLOPT_HTTPGET, 1L);
  } else {
    curl.EasySetopt(easy, CURLOPT_CUSTOMREQUEST, exchange.Method.c_str());
    if (exchange.Method == "PUT" || exchange.Method == "PATCH" || exchange.Method == "POST") {
      curl.EasySetopt(easy, CURLOPT_POSTFIELDS, exchange.Body.data());
      curl.EasySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(exchange.Body.size()));
    }
  }

  CURLcode code = CURLE_OK;
  bool finished = false;
  curl.MultiAddHandle(multi, easy);
  while (!finished) {
    if (Cancelled.load()) break;
    int running = 0;
    if (curl.MultiPerform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      finished = true;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl.MultiInfoRead(multi, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
        code = message->data.result;
        finished = true;
      }
    }
    if (!finished) curl.MultiPoll(multi, nullptr, 0, 1000, nullptr);
  }
  curl.MultiRemoveHandle(multi, easy);
  curl.EasySetopt(easy, CURLOPT_HTTPHEADER, nullptr);
  curl.EasySetopt(easy, CURLOPT_ERRORBUFFER, nullptr);
  curl.SlistFreeAll(headers);

  outcome.RetryAfterSeconds = receiver.RetryAfter;
  if (!finished) {
    outcome.Cancelled = true;
    outcome.ErrorText = "cancelled";
    outcome.Body.clear();
    return outcome;
  }
  if (code == CURLE_OK) {
    curl.EasyGetinfo(easy, CURLINFO_RESPONSE_CODE, &outcome.Status);
    char* location = nullptr;
    if (curl.EasyGetinfo(easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr) {
      outcome.Location = location;
    }
    outcome.Answered = true;
    return outcome;
  }
  outcome.Body.clear();
  outcome.TimedOut = code == CURLE_OPERATION_TIMEDOUT;
  if (receiver.TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    outcome.ErrorText = "answer larger than " + std::to_string(exchange.MaxBytes) + " bytes";
  } else {
    outcome.ErrorText =
        error_buffer[0] ? std::string(error_buffer) : std::string(curl.EasyStrerror(code));
  }
  return outcome;
}

}  // namespace zr
