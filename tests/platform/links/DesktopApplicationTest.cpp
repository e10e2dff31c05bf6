/*
 * Checks which links and files DesktopApplication hands to an external opener, and how. A small
 * shell script stands in for the opener and records the arguments it was given, while LogCapture
 * shows what was refused. IsWebLink is tested on its own from a table, and RecordedApplication is
 * checked to remember links and a request to quit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/links/DesktopApplication.h"
#include "platform/runtime/Log.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

struct LinkCase {
  const char* Url;
  bool Web;
};

class IsWebLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(IsWebLinkTest, OnlyHttpAndHttpsWithAHost) {
  EXPECT_EQ(IsWebLink(GetParam().Url), GetParam().Web) << GetParam().Url;
}

// The scheme is matched regardless of case, a host is required, and blanks or line breaks spoil a
// link. The last entry starts with dashes, which a program could read as an option.
INSTANTIATE_TEST_SUITE_P(
    Links, IsWebLinkTest,
    ::testing::Values(LinkCase{"https://store.example/app?id=1", true},
                      LinkCase{"http://example.org", true}, LinkCase{"HTTPS://Example.org/", true},
                      LinkCase{"https://", false}, LinkCase{"https:///path", false},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                      LinkCase{"market://details?id=x", false}, LinkCase{"", false},
                      LinkCase{"https://a.example/x y", false},
                      LinkCase{"https://a.example/\n--help", false},
                      LinkCase{"--https://a.example", false}));

// The opener gets the link as one argument, exactly as given, with no shell in between.
TEST(DesktopApplication, HandsTheLinkToTheOpenerAsOneArgument) {
  testing::TempFolder folder;
  const std::string opener = folder / "opener";
  const std::string record = folder / "record";
  // The script writes the number of arguments and then the first one, so a link that had been
  // split would show a count other than 1.
  testing::WriteTestFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record + "'\n");
  // The file needs the execute bit before it can be started as a program.
  chmod(opener.c_str(), 0700);
  {
    DesktopApplication app(opener);
    // The link is full of characters that a shell would act on: &, ;, $(...) and backticks. They
    // must arrive unexpanded.
    app.OpenURL("https://example.org/a?b=1&c=$(touch${IFS}x);d`id`");
    // The opener runs as a process of its own, so the record is read only after it has finished.
    app.WaitForOpeners();
  }
  EXPECT_EQ(testing::ReadTestFile(record),
            "1\nhttps://example.org/a?b=1&c=$(touch${IFS}x);d`id`\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST(DesktopApplication, HandsAFileToTheOpenerOnlyByItsAbsolutePath) {
  testing::TempFolder folder;
  const std::string opener = folder / "opener";
  const std::string record = folder / "record";
  // This script appends, so each start of the opener would leave its own two lines; a single pair
  // proves that the first two calls started nothing.
  testing::WriteTestFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" >> '" + record + "'\n");
  chmod(opener.c_str(), 0700);
  LogCapture log;
  {
    DesktopApplication app(opener);
    app.OpenFile("--help");
    app.OpenFile("Pictures/shot.png");
    app.OpenFile("/home/player/Pictures/Zerunda 1.png");
    app.WaitForOpeners();
  }
  EXPECT_EQ(testing::ReadTestFile(record), "1\n/home/player/Pictures/Zerunda 1.png\n");
  // One line for each refused path: "--help", which could pass for an option, and the relative
  // one.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "file not opened: only absolute paths are opened"));
}

TEST(DesktopApplication, RefusesOtherLinksAndReportsAMissingOpener) {
  LogCapture log;
  DesktopApplication refusing("/nonexistent/opener");
  // The link is refused for its scheme before the opener matters, so the message does not mention
  // the missing program.
  refusing.OpenURL("file:///etc/passwd");
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "link not opened: only http and https links are opened"));
  // Cleared so that the single line counted below can only come from the second link.
  log.Clear();
  refusing.OpenURL("https://example.org");
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].Text.find("xdg-utils"), std::string::npos);
}

TEST(Application, QuitIsAskedOnceAndRemembered) {
  RecordedApplication app;
  EXPECT_FALSE(app.QuitRequested());
  app.OpenURL("https://example.org");
  app.Quit();
  EXPECT_TRUE(app.QuitRequested());
  EXPECT_EQ(app.OpenedLinks(), std::vector<std::string>{"https://example.org"});
}

}  // namespace
}  // namespace zr
