#include "platform/runtime/Log.h"

#include <cstdio>
#include <mutex>

namespace zr {
namespace {

class StderrSink : public LogSink {
 public:
  void Write(const LogLine& line) override {
    std::fprintf(stderr, "[%s] %s\n", line.Level == LogLevel::Info ? "info" : "error",
                 line.Text.c_str());
  }
};

// The log may be written from worker threads (cloud completions), so it is guarded.
struct LogState {
  std::mutex Mutex;
  StderrSink Stderr;
  LogSink* Sink = &Stderr;
  LogLine Last{LogLevel::Info, {}};
  bool HasLast = false;
  int Repeats = 0;

  void EmitRepeats() {
    if (Repeats > 0) {
      Sink->Write({Last.Level, "(repeated " + std::to_string(Repeats) + " times)"});
      Repeats = 0;
    }
  }

  void Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(Mutex);
    if (HasLast && Last.Level == level && Last.Text == text) {
      ++Repeats;
      return;
    }
    EmitRepeats();
    Last = {level, std::string(text)};
    HasLast = true;
    Sink->Write(Last);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace log {
void Info(std::string_view text) { State().Write(LogLevel::Info, text); }
void Error(std::string_view text) { State().Write(LogLevel::Error, text); }

void Flush() {
  LogState& state = State();
  std::lock_guard lock(state.Mutex);
  state.EmitRepeats();
}

LogSink* SetSink(LogSink* sink) {
  LogState& state = State();
  std::lock_guard lock(state.Mutex);
  state.EmitRepeats();
  LogSink* previous = state.Sink;
  state.Sink = sink ? sink : &state.Stderr;
  state.HasLast = false;
  return previous == &state.Stderr ? nullptr : previous;
}
}  // namespace log

LogCapture::LogCapture() : Previous(log::SetSink(this)) {}
LogCapture::~LogCapture() { log::SetSink(Previous); }

void LogCapture::Write(const LogLine& line) { Captured.push_back(line); }

const std::vector<LogLine>& LogCapture::Lines() {
  log::Flush();
  return Captured;
}

bool LogCapture::Contains(LogLevel level, std::string_view text) {
  for (const LogLine& line : Lines())
    if (line.Level == level && line.Text == text) return true;
  return false;
}

bool LogCapture::ContainsText(std::string_view text) {
  for (const LogLine& line : Lines())
    if (line.Text.find(text) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  log::Flush();
  Captured.clear();
}

}  // namespace zr
