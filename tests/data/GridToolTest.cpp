// Runs the zerunda-grids program the way a grid author does.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zr {
namespace {

namespace fs = std::filesystem;

// One 3x3 grid without faults, which several tests write to disk. Its answers cross: "كتب" on
// cells 1, 4 and 7 takes its letters from the first letters of the three across answers. Changing
// a cell or letter here therefore breaks the tests that expect "ok (1 grids)".
const char* kGoodGrids =
    R"({"level":[{"HorizontalCareaux":3,"VerticalCareaux":3,"TypeCareaux":["QNA","","","QNB","","","kk","",""],)"
    R"("CareauxToUse":["1 2","4 5","7 8","1 4 7","2 5 8"],"Questions":["q0","q1","q2","q3","q4"],)"
    R"("Answers":["كل","تم","بن","كتب","لمن"]}]})";

struct ToolRun {
  // Stays -1 when the tool could not be started, which matches none of the statuses the tests
  // expect.
  int Status = -1;
  std::string Out;
};

class GridTool : public testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable string, and Dir takes
  // it only after success. A fatal failure here skips the test body.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zerunda-grids-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    ASSERT_TRUE(fs::exists(Tool)) << "build zerunda-grids first: " << Tool;
  }
  void TearDown() override { fs::remove_all(Dir); }

  // The temporary stream is destroyed at the end of its statement, so the content is flushed and
  // closed before the path reaches the tool. Binary mode and string_view keep embedded zero bytes.
  std::string File(const std::string& name, std::string_view content) {
    const std::string path = (Dir / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  // Standard output of the tool (standard error is dropped) and its exit status.
  ToolRun RunTool(const std::string& args) {
    ToolRun run;
    // The shell splits this line, so args is pasted in unquoted and callers must wrap each path
    // with Q.
    const std::string command = "'" + Tool.string() + "' " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      run.Out.append(buffer, got);
    // The output is read to its end before pclose waits for the exit, so the tool cannot block on
    // a full pipe.
    const int status = ::pclose(pipe);
    // Death by a signal becomes 128 plus its number, as shells report it: signal 11 gives 139. A
    // crash can thus never pass for the 0, 1 or 2 that the tests expect.
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
  }

  fs::path Dir;
  const fs::path Tool = fs::path(ZR_BINARY_DIR) / "zerunda-grids";
};

// Quotes a path for the shell command; the path must not contain a single quote itself.
std::string Q(const std::string& path) {
  return "'" + path + "'";
}

TEST_F(GridTool, CheckPrintsOkOrOneLinePerFaultAndExitsAccordingly) {
  const std::string good = File("good.json", kGoodGrids);
  std::string broken_text = kGoodGrids;
  // Seven characters are the entry with its two quotes. Cell 9 is the first one past a 3x3 grid,
  // whose cells run from 0 to 8.
  broken_text.replace(broken_text.find("\"2 5 8\""), 7, "\"2 5 9\"");
  const std::string bad = File("bad.json", broken_text);

  ToolRun ok = RunTool("check " + Q(good));
  EXPECT_EQ(ok.Status, 0);
  EXPECT_EQ(ok.Out, good + ": ok (1 grids)\n");

  // The sound file still gets its ok line, while one faulty file is enough to turn the exit status
  // to 1.
  ToolRun faulty = RunTool("check " + Q(good) + " " + Q(bad));
  EXPECT_EQ(faulty.Status, 1);
  EXPECT_EQ(faulty.Out, good + ": ok (1 grids)\n" + bad +
                            ": grid 0 entry 4: cell 9 is outside the grid (9 cells)\n");
}

TEST_F(GridTool, CheckSurvivesAnyBytes) {
  const std::string files[] = {
      File("empty.json", ""),
      File("binary.json", std::string("\xFF\xFE\0{\"level\"", 11)),
      File("huge.json", R"({"level":[{"HorizontalCareaux":1e999}]})"),
      File("big.json", R"({"level":[{"HorizontalCareaux":99999999999999999999999}]})"),
      File(
          "negative.json",
          R"({"level":[{"HorizontalCareaux":-2147483648,"VerticalCareaux":-1,"CareauxToUse":["-32768 32767 -0"],"Answers":["x"],"Questions":[]}]})"),
      File("deep.json", std::string(100000, '[')),
      File("shape.json", R"({"Points":"x"})"),
  };
  std::string args = "check";
  for (const std::string& file : files) args += " " + Q(file);
  ToolRun run = RunTool(args + " " + Q((Dir / "missing.json").string()));
  // Exactly 1 means that faults were found and the tool ended by itself.
  EXPECT_EQ(run.Status, 1);
  // Each file must be named in the output, so an unreadable one may not stop the check of those
  // after it.
  for (const std::string& file : files)
    EXPECT_NE(run.Out.find(file + ": "), std::string::npos) << file << "\n" << run.Out;
  EXPECT_NE(run.Out.find("shape.json: not a DataSaver record: Points is a string, not an array\n"),
            std::string::npos)
      << run.Out;
  EXPECT_NE(run.Out.find("missing.json: cannot open: "), std::string::npos) << run.Out;
}

TEST_F(GridTool, ProgressShorterThanTheGridsIsOnlyAWarning) {
  const std::string grids = File("grids.json", kGoodGrids);
  const std::string progress = File("progress.json", R"({"CharactersSaved":[],"Points":[]})");
  ToolRun run = RunTool("check " + Q(grids) + " " + Q(progress));
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Out.find(
                progress +
                ": warning: progress has 0 entries for 1 grids; the grids past them start fresh\n"),
            std::string::npos)
      << run.Out;

  // One progress text against no points is a fault within the record itself, so it fails without
  // any grids to compare with.
  const std::string uneven = File("uneven.json", R"({"CharactersSaved":[""],"Points":[]})");
  EXPECT_EQ(RunTool("check --as progress " + Q(uneven)).Status, 1);
}

TEST_F(GridTool, BadArgumentsExitWithTwo) {
  const std::string good = File("good.json", kGoodGrids);
  // Status 2 is for wrong usage, apart from the 1 for faulty files. Format takes exactly one file:
  // none and two are both refused.
  for (const std::string& args : std::vector<std::string>{
           "", "check", "check --as", "check --as grids " + Q(good), "check --nope " + Q(good),
           "frobnicate", "format", "format " + Q(good) + " " + Q(good), "convert"})
    EXPECT_EQ(RunTool(args).Status, 2) << args;
  EXPECT_EQ(RunTool("--help").Status, 0);
  EXPECT_NE(RunTool("--help").Out.find("check [--as TYPE] FILE..."), std::string::npos);
}

TEST_F(GridTool, FormatGivesTheStoredFormAndIsStable) {
  const std::string spaced = File(
      "spaced.json",
      "{ \"Points\" : [ 1 , 2 ],\n \"extra\": true,\n \"CharactersSaved\": [\"\", \"ب\\u0000\"] }");
  ToolRun first = RunTool("format " + Q(spaced));
  EXPECT_EQ(first.Status, 0);
  // The unknown key is gone, the keys are in stored order and the zero character stays escaped.
  // Formatting this output again must change nothing.
  EXPECT_EQ(first.Out, "{\"CharactersSaved\":[\"\",\"ب\\u0000\"],\"Points\":[1,2]}\n");
  ToolRun second = RunTool("format " + Q(File("again.json", first.Out)));
  EXPECT_EQ(second.Out, first.Out);
}

TEST_F(GridTool, ConvertDropsTheAuthoringFields) {
  const std::string mirvela = File(
      "m.json",
      R"({"url":["u"],"HorizontalCareaux":3,"VerticalCareaux":1,"Number":7,"TypeCareau":["","","QNA"],)"
      R"("CareauxToUse":["0 1"],"Question":["q"],"Answer":["كل"],"PhotosNames":["p"],"Phota":["t"]})");
  ToolRun run = RunTool("convert " + Q(mirvela));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(
      run.Out,
      R"({"HorizontalCareaux":3,"VerticalCareaux":1,"TypeCareaux":["","","QNA"],"CareauxToUse":["0 1"],)"
      R"("Questions":["q"],"Answers":["كل"]})"
      "\n");
  // A grids file is a valid argument with the wrong content, hence 1 and not 2.
  EXPECT_EQ(RunTool("convert " + Q(File("grids.json", kGoodGrids))).Status, 1);
}

}  // namespace
}  // namespace zr
