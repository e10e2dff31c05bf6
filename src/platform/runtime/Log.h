#pragma once
// The debug log: info and error lines with the game's fixed English texts.
// Lines go to the installed sink (standard error by default). A line that repeats the
// previous one is folded into a single "(repeated N times)" line, and a block of up to four
// lines that keeps repeating into "(last N lines repeated M times)", so that per-frame
// messages cannot bury a real error.

#include <string>
#include <string_view>
#include <vector>

namespace zr {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel Level;
  std::string Text;
  bool operator==(const LogLine&) const = default;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

namespace log {
void Info(std::string_view text);
void Error(std::string_view text);
// Emits a pending "(repeated N times)" line now (at exit, before reading captured lines).
void Flush();
// Installs a sink; nullptr restores standard error. Returns the previous sink.
LogSink* SetSink(LogSink* sink);
}  // namespace log

// Collects lines for tests; installs itself for its lifetime.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(const LogLine& line) override;
  // Lines so far (pending repeats flushed first).
  const std::vector<LogLine>& Lines();
  bool Contains(LogLevel level, std::string_view text);
  bool ContainsText(std::string_view text);
  void Clear();

 private:
  std::vector<LogLine> Captured;
  LogSink* Previous;
};

}  // namespace zr
