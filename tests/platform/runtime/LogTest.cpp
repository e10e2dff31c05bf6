#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

namespace zr {
namespace {

TEST(Log, FoldsRepeatedLinesAndKeepsLevels) {
  LogCapture capture;
  log::Info("index 3");
  log::Info("index 3");
  log::Info("index 3");
  log::Error("index 3");  // same text, other level: a new line
  log::Info("other");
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
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "(repeated 1 times)"));
}

}  // namespace
}  // namespace zr
