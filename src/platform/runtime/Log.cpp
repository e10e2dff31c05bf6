#include "platform/runtime/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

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
//
// Folding: a line that repeats the line P places back (P up to kMaxBlock) is held instead of
// written, and so are the lines that follow while they keep repeating the block of the last P
// lines. Only the count of whole blocks and the part of a block under way are kept, so a run
// of any length costs the same memory. When the run breaks (or at a flush), the count becomes
// one "(repeated N times)" line and the part of a block left over is written as it came, so no
// line is ever lost. A controller that logs the same four lines every frame thus leaves four
// lines and one count, and a real error between them stays in plain sight.
struct LogState {
  static constexpr std::size_t kMaxBlock = 4;

  std::mutex Mutex;
  StderrSink Stderr;
  LogSink* Sink = &Stderr;
  std::deque<LogLine> Recent;          // the last lines of the log, written or held, oldest first
  std::size_t Period = 0;              // block length of the run being held; 0: none
  std::size_t Blocks = 0;              // whole blocks held
  LogLevel BlockEnd = LogLevel::Info;  // level of the last line of a whole block
  std::vector<LogLine> Partial;        // lines of the block under way, fewer than Period

  // A program that ends without a flush still writes what was held.
  ~LogState() { EmitRepeats(); }

  const LogLine& Back(std::size_t places) const { return Recent[Recent.size() - places]; }

  void Remember(const LogLine& line) {
    Recent.push_back(line);
    if (Recent.size() > kMaxBlock) Recent.pop_front();
  }

  void Hold(const LogLine& line) {
    Partial.push_back(line);
    if (Partial.size() == Period) {
      ++Blocks;
      BlockEnd = line.Level;
      Partial.clear();
    }
    Remember(line);
  }

  void EmitRepeats() {
    if (Period == 0) return;
    if (Blocks > 0) {
      std::string count = std::to_string(Blocks);
      Sink->Write({BlockEnd, Period == 1 ? "(repeated " + count + " times)"
                                         : "(last " + std::to_string(Period) + " lines repeated " +
                                               count + " times)"});
    }
    for (const LogLine& line : Partial) Sink->Write(line);
    Partial.clear();
    Blocks = 0;
    Period = 0;
  }

  void Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(Mutex);
    LogLine line{level, std::string(text)};
    if (Period > 0 && line == Back(Period)) {
      Hold(line);
      return;
    }
    EmitRepeats();
    for (std::size_t places = 1; places <= Recent.size(); ++places)
      if (line == Back(places)) {
        Period = places;
        Hold(line);
        return;
      }
    Sink->Write(line);
    Remember(line);
  }
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

namespace log {
void Info(std::string_view text) {
  State().Write(LogLevel::Info, text);
}
void Error(std::string_view text) {
  State().Write(LogLevel::Error, text);
}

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
  state.Recent.clear();
  return previous == &state.Stderr ? nullptr : previous;
}
}  // namespace log

LogCapture::LogCapture() : Previous(log::SetSink(this)) {}
LogCapture::~LogCapture() {
  log::SetSink(Previous);
}

void LogCapture::Write(const LogLine& line) {
  Captured.push_back(line);
}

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
