#pragma once
// Cloud reads as the shell awaits them: the record is parsed (and checked) on the thread that
// completes the read, so a large grids record never stalls a frame, and the task on the main
// thread waits with a time limit, so a server that never answers cannot hold the game.

#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/cloud/CloudDatabase.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Task.h"

namespace zr {

// Unscaled seconds a cloud read may take before the game gives up on it. The HTTP client has
// its own limits and retries (CloudSettings: 3 tries of 30 s with waits of up to 30 s between
// them, 150 s at the very most); this one is longer, so that it only catches a backend that
// never completes, and never cuts the last try short.
inline constexpr double kCloudReadTimeLimit = 180.0;

// A headless run steps game time 1/60 s a frame as fast as frames run, so its game time says
// nothing about how long a request has really taken: there the requests' own (real-time)
// limits are the only ones, and the game waits for their answer.
inline bool WaitLimitsApply(const Runtime& engine) {
  return !engine.Settings().Headless;
}

template <class T>
struct ParsedRead {
  enum class Kind { Failed, Missing, Unusable, Found } What = Kind::Failed;
  std::string Detail;  // why it failed or was unusable
  T Record{};
};

template <class T>
ParsedRead<T> ParseRead(CloudRead read, const std::function<Result<T>(std::string_view)>& parse) {
  using Kind = typename ParsedRead<T>::Kind;
  ParsedRead<T> out;
  if (read.Failed) {
    out.Detail = read.ErrorText;
    return out;
  }
  if (!read.Exists) {
    out.What = Kind::Missing;
    return out;
  }
  Result<T> record = parse(read.Json);
  if (!record) {
    out.What = Kind::Unusable;
    out.Detail = record.ErrorMessage();
    return out;
  }
  out.What = Kind::Found;
  out.Record = std::move(record).Value();
  return out;
}

inline CloudRef CloudNode(CloudDatabase& cloud, const CloudPath& path) {
  CloudRef node = cloud.Root();
  for (const std::string& key : path) node = node.Child(key);
  return node;
}

// Reads the node; a failed read when there is no cloud.
inline Async<CloudRead> ReadNode(CloudDatabase* cloud, const CloudPath& path) {
  Async<CloudRead> request;
  if (!cloud) {
    request.Complete({true, "no cloud database", false, "null"});
    return request;
  }
  CloudNode(*cloud, path).Read([request](CloudRead read) { request.Complete(std::move(read)); });
  return request;
}

// Reads the node and parses it off the main thread; a failed read when there is no cloud.
template <class T>
Async<ParsedRead<T>> ReadParsed(CloudDatabase* cloud, const CloudPath& path,
                                std::function<Result<T>(std::string_view)> parse) {
  Async<ParsedRead<T>> request;
  if (!cloud) {
    request.Complete({ParsedRead<T>::Kind::Failed, "no cloud database", {}});
    return request;
  }
  CloudNode(*cloud, path).Read([request, parse = std::move(parse)](CloudRead read) {
    request.Complete(ParseRead<T>(std::move(read), parse));
  });
  return request;
}

// Waits until the request has completed or `limit` unscaled seconds have passed (where limits
// apply, see WaitLimitsApply).
template <class T>
detail::WaitAwaiter Completion(const Async<T>& request, Runtime& engine, double limit) {
  double deadline = WaitLimitsApply(engine) ? engine.Time().UnscaledTime + limit
                                            : std::numeric_limits<double>::infinity();
  return WaitUntil([request, &engine, deadline] {
    return request.Ready() || engine.Time().UnscaledTime >= deadline;
  });
}

}  // namespace zr
