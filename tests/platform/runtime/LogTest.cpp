/*
 * Checks how the log folds repeated text, both a single line said again and a whole block of lines
 * that comes round every frame, and that folding loses nothing. Most tests open a LogCapture
 * first, log through the ordinary log functions and compare what the capture reports. Order
 * matters, because a fold counts as finished only when a different line arrives, the capture is
 * read or the program ends. The last test leaves out the capture and reads the error stream of a
 * child process.
 */
#include <gtest/gtest.h>
#include <malloc.h>

#include "platform/runtime/Log.h"

namespace zr {
namespace {

TEST(Log, FoldsRepeatedLinesAndKeepsLevels) {
  LogCapture capture;
  log::Info("index 3");
  log::Info("index 3");
  log::Info("index 3");
  log::Error("index 3");  // same text, other level: a new line
  log::Info("other");
  // Three equal lines give the line itself and a count of 2, since the count covers the repeats
  // and not the first appearance. The count carries the level of the line it stands for.
  std::vector<LogLine> expected = {{LogLevel::Info, "index 3"},
                                   {LogLevel::Info, "(repeated 2 times)"},
                                   {LogLevel::Error, "index 3"},
                                   {LogLevel::Info, "other"}};
  EXPECT_EQ(capture.Lines(), expected);
}

TEST(Log, PendingRepeatsAppearWhenRead) {
  LogCapture capture;
  log::Error("yes");
  log::Error("yes");
  // No other line follows the repeat here, so the read itself has to bring out the pending count.
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "(repeated 1 times)"));
}

TEST(Log, FoldsABlockOfLinesThatRepeatsEveryFrame) {
  LogCapture capture;
  auto frame = [](int all) {
    log::Error("index Today = 4");
    log::Error("Index All = " + std::to_string(all));
    log::Error("Index Weak = 0");
    log::Error("Index Random = 2");
  };
  for (int i = 0; i < 100; ++i) frame(1);
  log::Error("grid 9 does not exist (5 grids)");
  for (int i = 0; i < 3; ++i) frame(2);
  // Frame 1 is written in full and the other 99 become one count. The grid line ends that run, so
  // the block starts afresh with "Index All = 2": one frame in full, then 2 repeats.
  std::vector<LogLine> expected = {{LogLevel::Error, "index Today = 4"},
                                   {LogLevel::Error, "Index All = 1"},
                                   {LogLevel::Error, "Index Weak = 0"},
                                   {LogLevel::Error, "Index Random = 2"},
                                   {LogLevel::Error, "(last 4 lines repeated 99 times)"},
                                   {LogLevel::Error, "grid 9 does not exist (5 grids)"},
                                   {LogLevel::Error, "index Today = 4"},
                                   {LogLevel::Error, "Index All = 2"},
                                   {LogLevel::Error, "Index Weak = 0"},
                                   {LogLevel::Error, "Index Random = 2"},
                                   {LogLevel::Error, "(last 4 lines repeated 2 times)"}};
  EXPECT_EQ(capture.Lines(), expected);
}

// An hour of menu frames logs the same four lines 216,000 times: what the log holds meanwhile
// must not grow with them.
TEST(Log, AnHourOfRepeatedFramesHoldsNoMoreMemoryThanAMinute) {
  LogCapture capture;
  auto frames = [](int count) {
    for (int i = 0; i < count; ++i) {
      log::Error("index Today = 4 of the newest grids");
      log::Error("Index All = 1 of the whole series");
      log::Error("Index Weak = 0 of the seven newest");
      log::Error("Index Random = 2 drawn at random");
    }
  };
  frames(60 * 60);
  // The first 3,600 frames serve as the baseline, so memory the log takes once does not count as
  // growth.
  const std::size_t after_a_minute = mallinfo2().uordblks;
  frames(60 * 60 * 59);
  const std::size_t after_an_hour = mallinfo2().uordblks;
  EXPECT_LT(after_an_hour, after_a_minute + 64 * 1024)
      << "bytes in use grew while lines were folded";
  log::Error("the end");
  // Four lines of the block, one count and "the end" make 6. The count is 60 * 60 * 60 = 216,000
  // frames less the one written out.
  EXPECT_EQ(capture.Lines().size(), 6u);
  EXPECT_EQ(capture.Lines()[4].Text, "(last 4 lines repeated 215999 times)");
}

TEST(Log, ABrokenBlockLosesNoLine) {
  LogCapture capture;
  // The second "a" could begin a repeat of the block "a", "b". When "c" arrives instead of "b",
  // the "a" held back must still come out, ahead of "c".
  for (const char* text : {"a", "b", "a", "c"}) log::Info(text);
  std::vector<LogLine> expected = {
      {LogLevel::Info, "a"}, {LogLevel::Info, "b"}, {LogLevel::Info, "a"}, {LogLevel::Info, "c"}};
  EXPECT_EQ(capture.Lines(), expected);
}

TEST(Log, HeldLinesAreWrittenWhenTheProgramEnds) {
  // The exit test runs its block in a child process and matches the pattern against that child's
  // error stream, so the std::exit does not end the test program.
  EXPECT_EXIT(
      {
        for (const char* text : {"a", "b", "a"}) log::Info(text);
        log::Error("same");
        log::Error("same");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "\\[info\\] b\n\\[info\\] a\n\\[error\\] same\n\\[error\\] \\(repeated 1 times\\)");
}

}  // namespace
}  // namespace zr
