#include <gtest/gtest.h>

#include "platform/headless/Script.h"

namespace zr {
namespace {

TEST(Script, WheelAndPointer) {
  Result<std::vector<ScriptCommand>> parsed = ParseScript(
      "wheel 2 ctrl\nwheel -1.5\npointer down 10 20.5\npointer up 0 0\nkey ctrl+equals\n");
  ASSERT_TRUE(parsed) << parsed.ErrorMessage();
  const std::vector<ScriptCommand>& commands = parsed.Value();
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].Op, ScriptOp::Wheel);
  EXPECT_DOUBLE_EQ(commands[0].Amount, 2);
  EXPECT_TRUE(commands[0].Flag);
  EXPECT_DOUBLE_EQ(commands[1].Amount, -1.5);
  EXPECT_FALSE(commands[1].Flag);
  EXPECT_EQ(commands[2].Op, ScriptOp::Pointer);
  EXPECT_EQ(commands[2].Name, "down");
  EXPECT_EQ(commands[2].Touches[0], 10.0f);
  EXPECT_EQ(commands[2].Touches[1], 20.5f);
  EXPECT_EQ(commands[3].Name, "up");
  EXPECT_EQ(commands[4].Op, ScriptOp::Key);
  EXPECT_EQ(commands[4].Name, "ctrl+equals");
}

TEST(Script, CommentsBlankLinesAndArguments) {
  const char* text =
      "# a play\n"
      "\n"
      "frames 3   # three frames\r\n"
      "   wait 0.5\n"
      "until-scene Game\n"
      "until-shown ClavierPanel 2.5\n"
      "click Demarage.PlayAll\n"
      "swipe 12 13\n"
      "type \xd8\xa8\xd9\x8a\xd8\xaa  \n"
      "touch2 10 20 -1 0 300 400 1.5 0\n"
      "focus 0\n"
      "screenshot out dir/board.png\n"
      "dump";
  Result<std::vector<ScriptCommand>> parsed = ParseScript(text);
  ASSERT_TRUE(parsed) << parsed.ErrorMessage();
  const std::vector<ScriptCommand>& commands = parsed.Value();
  ASSERT_EQ(commands.size(), 11u);
  EXPECT_EQ(commands[0].Op, ScriptOp::Frames);
  EXPECT_EQ(commands[0].Count, 3);
  EXPECT_EQ(commands[0].Line, 3);
  EXPECT_EQ(commands[0].Source, "frames 3");
  EXPECT_DOUBLE_EQ(commands[1].Seconds, 0.5);
  EXPECT_EQ(commands[2].Name, "Game");
  EXPECT_DOUBLE_EQ(commands[2].Seconds, kDefaultUntilSeconds);
  EXPECT_DOUBLE_EQ(commands[3].Seconds, 2.5);
  EXPECT_EQ(commands[4].Name, "Demarage");
  EXPECT_EQ(commands[4].Operation, "PlayAll");
  EXPECT_EQ(commands[5].Count, 12);
  EXPECT_EQ(commands[5].Second, 13);
  EXPECT_EQ(commands[6].Name, "\xd8\xa8\xd9\x8a\xd8\xaa");
  EXPECT_EQ(commands[7].Touches[2], -1.0f);
  EXPECT_EQ(commands[7].Touches[6], 1.5f);
  EXPECT_FALSE(commands[8].Flag);
  EXPECT_EQ(commands[9].Name, "out dir/board.png");
  EXPECT_EQ(commands[10].Op, ScriptOp::Dump);
  EXPECT_EQ(commands[10].Line, 13);
}

TEST(Script, UntilSleepAndInput) {
  Result<std::vector<ScriptCommand>> parsed = ParseScript(
      "until scene \"Game\"\n"
      "until account.UserName \"Alpha Beta\" 12\n"
      "until selected [1, 2]\n"
      "until score 3 5\n"
      "sleep 0.25\n"
      "input ProfileName  Alpha Beta \n"
      "input ProfileEmail\n");
  ASSERT_TRUE(parsed) << parsed.ErrorMessage();
  const std::vector<ScriptCommand>& c = parsed.Value();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[0].Name, "scene");
  EXPECT_EQ(c[0].Operation, "\"Game\"");
  EXPECT_DOUBLE_EQ(c[0].Seconds, kDefaultUntilSeconds);
  EXPECT_EQ(c[1].Name, "account.UserName");
  EXPECT_EQ(c[1].Operation, "\"Alpha Beta\"");
  EXPECT_DOUBLE_EQ(c[1].Seconds, 12.0);
  EXPECT_EQ(c[2].Operation, "[1,2]") << "compared in compact form";
  EXPECT_EQ(c[3].Operation, "3");
  EXPECT_DOUBLE_EQ(c[3].Seconds, 5.0);
  EXPECT_DOUBLE_EQ(c[4].Seconds, 0.25);
  EXPECT_EQ(c[5].Name, "ProfileName");
  EXPECT_EQ(c[5].Operation, "Alpha Beta");
  EXPECT_EQ(c[6].Operation, "") << "an emptied field";
}

TEST(Script, TextIsTheRestOfTheLine) {
  Result<std::vector<ScriptCommand>> parsed = ParseScript("text \xd8\xa3 \xd8\xa8\n");
  ASSERT_TRUE(parsed) << parsed.ErrorMessage();
  ASSERT_EQ(parsed.Value().size(), 1u);
  EXPECT_EQ(parsed.Value()[0].Op, ScriptOp::Text);
  EXPECT_EQ(parsed.Value()[0].Name, "\xd8\xa3 \xd8\xa8");  // spaces inside kept
}

struct BadLine {
  const char* Script;
  const char* Error;
};

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, FailsWithTheLineAndTheReason) {
  Result<std::vector<ScriptCommand>> parsed = ParseScript(GetParam().Script);
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.ErrorMessage(), GetParam().Error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptBadLine,
    ::testing::Values(
        BadLine{"frames 1\nfly 3", "line 2: fly 3: unknown command 'fly'"},
        BadLine{"Frames 1", "line 1: Frames 1: unknown command 'Frames'"},
        BadLine{"frames", "line 1: frames: missing argument"},
        BadLine{"frames -1",
                "line 1: frames -1: the frame count must be a whole number, 0 or more"},
        BadLine{"frames 2.5",
                "line 1: frames 2.5: the frame count must be a whole number, 0 or more"},
        BadLine{"wait soon", "line 1: wait soon: the time must be a number of seconds, 0 or more"},
        BadLine{"wait inf", "line 1: wait inf: the time must be a number of seconds, 0 or more"},
        BadLine{"until-scene", "line 1: until-scene: missing argument"},
        BadLine{"until-scene Game 0",
                "line 1: until-scene Game 0: the limit must be a positive number of seconds"},
        BadLine{"until-shown A 1 2", "line 1: until-shown A 1 2: too many arguments"},
        BadLine{"click PlayAll",
                "line 1: click PlayAll: the operation must be written Class.Operation"},
        BadLine{"click Demarage.",
                "line 1: click Demarage.: the operation must be written Class.Operation"},
        BadLine{"until-clickable a.b.c",
                "line 1: until-clickable a.b.c: the operation must be written Class.Operation"},
        BadLine{"press x", "line 1: press x: a cell index must be a whole number, 0 or more"},
        BadLine{"swipe 1", "line 1: swipe 1: missing argument"},
        BadLine{"release now", "line 1: release now: too many arguments"},
        BadLine{"type   # nothing", "line 1: type: missing the text to type"},
        BadLine{"type \xff", "line 1: type \xff: the text is not valid UTF-8"},
        BadLine{"touch2 1 2 3 4 5 6 7", "line 1: touch2 1 2 3 4 5 6 7: missing argument"},
        BadLine{
            "touch2 1 2 3 4 5 6 7 y",
            "line 1: touch2 1 2 3 4 5 6 7 y: positions and movements must be numbers of pixels"},
        BadLine{"focus 2", "line 1: focus 2: focus takes 0 (lost) or 1 (regained)"},
        BadLine{"screenshot", "line 1: screenshot: missing the file name"},
        BadLine{"until", "line 1: until: missing the dump key"},
        BadLine{"until scene", "line 1: until scene: missing the value, as JSON"},
        BadLine{"until scene Game",
                "line 1: until scene Game: the value must be JSON (\"Game\", 3, true, [1,2]), then "
                "an optional limit"},
        BadLine{"until score 3 0",
                "line 1: until score 3 0: the value must be JSON (\"Game\", 3, true, [1,2]), then "
                "an optional limit"},
        BadLine{"sleep", "line 1: sleep: missing argument"},
        BadLine{"sleep -1", "line 1: sleep -1: the time must be a number of seconds, 0 or more"},
        BadLine{"input", "line 1: input: missing the field's name"},
        BadLine{"wheel", "line 1: wheel: missing argument"},
        BadLine{"key", "line 1: key: missing argument"},
        BadLine{"wheel up", "line 1: wheel up: the wheel steps must be a number (up is positive)"},
        BadLine{"wheel 1 shift",
                "line 1: wheel 1 shift: wheel takes ctrl or nothing after its steps"},
        BadLine{"pointer drag 1 2",
                "line 1: pointer drag 1 2: pointer takes down, move or up, then X Y"},
        BadLine{"pointer down 1", "line 1: pointer down 1: missing argument"},
        BadLine{"pointer down x 2",
                "line 1: pointer down x 2: the position must be numbers of window pixels"},

        BadLine{"text", "line 1: text: missing the text"}));

}  // namespace
}  // namespace zr
