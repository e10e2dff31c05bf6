#include <gtest/gtest.h>
#include <simdjson.h>

#include <regex>

#include "platform/runtime/Log.h"
#include "platform/storage/CorruptFile.h"
#include "platform/storage/RecordFile.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

using testing::ReadTestFile;
using testing::TempFolder;
using testing::WriteTestFile;

// A record of one number, {"N":5}: enough to tell a JSON fault from a shape fault.
struct Tiny {
  int64_t N = 0;
};

Result<Tiny> ParseTiny(std::string_view json) {
  simdjson::dom::parser parser;
  // simdjson may read past the end of its input, so it gets a padded copy. The parser owns the
  // parsed document, so it must outlive root.
  simdjson::padded_string padded(json);
  simdjson::dom::element root;
  if (parser.parse(padded).get(root)) return Error{"not valid JSON"};
  Tiny tiny;
  // A missing N ends here too: simdjson carries the failed lookup through get_int64, so {"M":5}
  // and {"N":"5"} give the same message.
  if (root["N"].get_int64().get(tiny.N)) return Error{"N is not a number"};
  return tiny;
}

// The same record through LoadRecordFileInPieces: the file three bytes at a time, then whole.
RecordFile<Tiny> LoadTinyInPieces(const DataFolder& folder, std::string_view name) {
  return LoadRecordFileInPieces<Tiny>(folder, name, [](RecordSource& source) -> Result<Tiny> {
    std::string pieces;
    char piece[3];
    for (;;) {
      Result<std::size_t> got = source.Read(piece, sizeof piece);
      if (!got) return Error{got.ErrorMessage()};
      if (got.Value() == 0) break;
      pieces.append(piece, got.Value());
    }
    Result<std::string> whole = source.Whole();
    if (!whole) return Error{whole.ErrorMessage()};
    if (whole.Value() != pieces) return Error{"the pieces are not the file"};
    return ParseTiny(pieces);
  });
}

RecordFile<Tiny> LoadTinyWhole(const DataFolder& folder, std::string_view name) {
  return LoadRecordFile<Tiny>(folder, name, ParseTiny);
}

constexpr RecordFile<Tiny> (*kLoaders[])(const DataFolder&, std::string_view) = {LoadTinyWhole,
                                                                                 LoadTinyInPieces};

constexpr std::time_t kDec22 = 1797964620;  // 2026-12-22 18:37:00 UTC

TEST(RecordFile, MissingFileIsANormalCase) {
  for (auto load : kLoaders) {
    TempFolder temp;
    DataFolder folder = DataFolder::Open(temp.Path()).Value();
    LogCapture capture;
    RecordFile<Tiny> file = load(folder, "/tiny.json");
    EXPECT_EQ(file.State, RecordFileState::Missing);
    EXPECT_FALSE(file.Record);
    EXPECT_TRUE(capture.Lines().empty());
  }
}

TEST(RecordFile, LoadsAGoodRecordAndLeavesTheFile) {
  for (auto load : kLoaders) {
    TempFolder temp;
    DataFolder folder = DataFolder::Open(temp.Path()).Value();
    WriteTestFile(temp / "tiny.json", R"({"N":5})");
    RecordFile<Tiny> file = load(folder, "/tiny.json");
    ASSERT_EQ(file.State, RecordFileState::Loaded);
    EXPECT_EQ(file.Record->N, 5);
    EXPECT_EQ(temp.Entries(), std::set<std::string>{"tiny.json"});
  }
}

struct BadCase {
  const char* Label;
  std::string Content;
  std::string Reason;
  // GoogleTest finds this through the argument's type and prints the label instead of the raw
  // content.
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.Label; }
};

class RecordFileUnreadable : public ::testing::TestWithParam<BadCase> {};

TEST_P(RecordFileUnreadable, IsMovedAsideLoggedAndCountsAsMissing) {
  for (auto load : kLoaders) {
    TempFolder temp;
    DataFolder folder = DataFolder::Open(temp.Path()).Value();
    WriteTestFile(temp / "tiny.json", GetParam().Content);
    LogCapture capture;

    RecordFile<Tiny> file = load(folder, "/tiny.json");

    EXPECT_EQ(file.State, RecordFileState::MovedAside);
    EXPECT_FALSE(file.Record);
    EXPECT_FALSE(folder.Exists("/tiny.json"));
    std::set<std::string> entries = temp.Entries();
    ASSERT_EQ(entries.size(), 1u);
    const std::string& moved = *entries.begin();
    EXPECT_TRUE(std::regex_match(moved, std::regex(R"(tiny\.json\.corrupt-\d{8}T\d{6}Z)")))
        << moved;
    EXPECT_EQ(file.Detail, temp / moved);
    EXPECT_EQ(ReadTestFile(temp / moved), GetParam().Content);

    ASSERT_EQ(capture.Lines().size(), 1u);
    const LogLine& line = capture.Lines()[0];
    EXPECT_EQ(line.Level, LogLevel::Error);
    EXPECT_NE(line.Text.find(temp / "tiny.json"), std::string::npos) << line.Text;
    EXPECT_NE(line.Text.find(GetParam().Reason), std::string::npos) << line.Text;
  }
}

// The binary content passes its length of 3, because a string made from the bare literal would
// stop at the zero byte and hold one byte. The first three rows fail as JSON, the last two at the
// lookup of N.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFileUnreadable,
    ::testing::Values(BadCase{"NotJson", "{\"N\":5", "not valid JSON"},
                      BadCase{"Empty", "", "not valid JSON"},
                      BadCase{"Binary", std::string("\xff\x00\x01", 3), "not valid JSON"},
                      BadCase{"WrongShape", R"({"M":5})", "N is not a number"},
                      BadCase{"WrongType", R"({"N":"5"})", "N is not a number"}),
    [](const auto& info) { return std::string(info.param.Label); });

TEST(RecordFile, ASecondUnreadableFileNeverReplacesTheFirstCopy) {
  TempFolder temp;
  std::string path = temp / "p.json";
  std::string stamp = path + ".corrupt-20261222T183700Z";
  for (std::string content : {"one", "two", "three"}) {
    WriteTestFile(path, content);
    // All three moves carry the same second. The first takes the plain stamped name, the second
    // finds it in use and gets -1, the third gets -2.
    ASSERT_TRUE(MoveAside(path, "test", kDec22));
  }
  EXPECT_EQ(ReadTestFile(stamp), "one");
  EXPECT_EQ(ReadTestFile(stamp + "-1"), "two");
  EXPECT_EQ(ReadTestFile(stamp + "-2"), "three");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(RecordFile, MoveAsideOfAMissingFileFailsWithAnErrorLine) {
  TempFolder temp;
  LogCapture capture;
  Result<std::string> moved = MoveAside(temp / "none.json", "test", kDec22);
  EXPECT_FALSE(moved);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].Level, LogLevel::Error);
  EXPECT_TRUE(temp.Entries().empty());
}

TEST(RecordFile, RefusedNameFailsWithoutTouchingTheFolder) {
  TempFolder temp;
  DataFolder folder = DataFolder::Open(temp / "data").Value();
  WriteTestFile(temp / "outside.json", "bad");
  for (auto load : kLoaders) {
    LogCapture capture;
    RecordFile<Tiny> file = load(folder, "/../outside.json");
    EXPECT_EQ(file.State, RecordFileState::Failed);
    EXPECT_EQ(ReadTestFile(temp / "outside.json"), "bad");
    EXPECT_EQ(capture.Lines().size(), 1u);
  }
}

}  // namespace
}  // namespace zr
