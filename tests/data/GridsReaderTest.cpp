#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "data/GridValidator.h"
#include "data/GridsReader.h"
#include "data/RecordJson.h"
#include "platform/json/JsonDocument.h"

namespace zr {
namespace {

// The general reader alone, without the grid-by-grid one in front of it.
Result<Levels> ReadGenerally(std::string_view json) {
  Result<JsonDocument> document = JsonDocument::Parse(json);
  if (!document) return Error{document.ErrorMessage()};
  return ReadRecord<Levels>(document.Value().Root());
}

// The text handed over `piece` bytes at a time; a read error once `fail_at` bytes are given.
ReadMore Pieces(std::string_view text, std::size_t piece,
                std::size_t fail_at = std::string_view::npos) {
  return [text, piece, fail_at, at = std::size_t{0}](
             char* into, std::size_t size) mutable -> Result<std::size_t> {
    if (at >= fail_at) return Error{"disk gone"};
    const std::size_t n = std::min({size, text.size() - at, piece, fail_at - at});
    std::copy_n(text.data() + at, n, into);
    at += n;
    return n;
  };
}

Result<std::optional<Levels>> ReadInPieces(std::string_view text, std::size_t piece) {
  return ReadPlainLevels(Pieces(text, piece));
}

const std::string kGrid =
    R"({"HorizontalCareaux":2,"VerticalCareaux":1,"TypeCareaux":["QNA",""],)"
    R"("CareauxToUse":["1"],"Questions":["\u0639\u0645 \"x\""],"Answers":["ب"]})";

struct ReadCase {
  const char* Name;
  std::string Json;
  bool Plain;  // read grid by grid; otherwise left to the general reader
};

class GridsReaderCases : public testing::TestWithParam<ReadCase> {};

// Whatever the grid-by-grid reader reads, the general reader reads the same; what it declines
// is left whole to the general reader, which reads it or words the error.
TEST_P(GridsReaderCases, ReadsWhatTheGeneralReaderReads) {
  const ReadCase& c = GetParam();
  const std::optional<Levels> plain = ReadPlainLevels(c.Json);
  ASSERT_EQ(plain.has_value(), c.Plain);
  const Result<Levels> general = ReadGenerally(c.Json);
  const Result<Levels> read = ReadRecord<Levels>(c.Json);
  ASSERT_EQ(read.Ok(), general.Ok());
  if (!general) {
    EXPECT_EQ(read.ErrorMessage(), general.ErrorMessage());
    return;
  }
  EXPECT_EQ(read.Value(), general.Value());
  if (plain) {
    EXPECT_EQ(*plain, general.Value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GridsReaderCases,
    testing::Values(
        ReadCase{"AsWritten", R"({"level":[)" + kGrid + "," + kGrid + "]}", true},
        ReadCase{"NoGrids", R"({"level":[]})", true},
        ReadCase{"Whitespace", " \n{ \"level\"\t:\r[ " + kGrid + " ,\n" + kGrid + " ] }\n", true},
        ReadCase{"NullsAndTwiceGivenKeys",
                 R"({"level":[{"HorizontalCareaux":3,"HorizontalCareaux":4,"Answers":["a"],)"
                 R"("Answers":null,"TypeCareaux":[null,"x"],"TypeCareaux":["QNB"]}]})",
                 true},
        ReadCase{"UnknownKeysInAGrid",
                 R"({"level":[{"Note":{"a":[true,false,null,-1.5e3,"x\n",{}]},"n":1}]})", true},
        ReadCase{"EscapedKey", R"({"level":[{"\u0041nswers":["a"],"Answ\u0065rs":["b"]}]})", true},
        ReadCase{"OtherWritersNumbers",
                 R"({"level":[{"HorizontalCareaux":-0,"VerticalCareaux":3.0}]})", true},
        // Declined: the general reader reads these.
        ReadCase{"NullGrid", R"({"level":[null,{}]})", false},
        ReadCase{"OtherRecordKey", R"({"level":[{}],"other":1})", false},
        ReadCase{"EscapedLevelKey", R"({"\u006cevel":[{}]})", false},
        // Declined: errors, worded by the general reader.
        ReadCase{"WrongType", R"({"level":[{"HorizontalCareaux":"10"}]})", false},
        ReadCase{"OutOfRange", R"({"level":[{"VerticalCareaux":2147483648}]})", false},
        ReadCase{"NumberItem", R"({"level":[{"Answers":[1]}]})", false},
        ReadCase{"MissingComma", R"({"level":[{"Answers":["a" "b"]}]})", false},
        ReadCase{"TrailingCommaInGrid", R"({"level":[{"Answers":["a"],}]})", false},
        ReadCase{"TrailingCommaInList", R"({"level":[{}, ]})", false},
        ReadCase{"BadAtomInUnknownValue", R"({"level":[{"x":[tru]}]})", false},
        ReadCase{"BadNumberInUnknownValue", R"({"level":[{"x":01}]})", false},
        ReadCase{"HugeNumberInUnknownValue", R"({"level":[{"x":1e999}]})", false},
        ReadCase{"MismatchedBrackets", R"({"level":[{"x":[1}]]})", false},
        ReadCase{"BadEscape", R"({"level":[{"Answers":["\q"]}]})", false},
        ReadCase{"LoneSurrogate", R"({"level":[{"Answers":["\ud800"]}]})", false},
        ReadCase{"ControlCharacter", "{\"level\":[{\"Answers\":[\"a\x01\"]}]}", false},
        ReadCase{"InvalidUtf8", "{\"level\":[{\"Answers\":[\"\xff\"]}]}", false},
        ReadCase{"CutShort", R"({"level":[{"Answers":["a"]})", false},
        ReadCase{"TrailingText", R"({"level":[{}]} x)", false}, ReadCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GridsReader, ReadsTheSameInPiecesOfAnySize) {
  std::string json = R"({"level":[)";
  for (int g = 0; g < 40; ++g) json += (g ? "," : "") + kGrid;
  json += "]}";
  const std::optional<Levels> whole = ReadPlainLevels(json);
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->level.size(), 40u);
  for (std::size_t piece : {1u, 2u, 7u, 64u, 1000u, 100000u}) {
    const Result<std::optional<Levels>> read = ReadInPieces(json, piece);
    ASSERT_TRUE(read.Ok()) << piece;
    EXPECT_EQ(read.Value(), whole) << piece;
  }
  // No text at all, and a text cut short, are declined, not read as fewer grids.
  const Result<std::optional<Levels>> none = ReadInPieces("", 64);
  ASSERT_TRUE(none.Ok());
  EXPECT_FALSE(none.Value());
  const Result<std::optional<Levels>> cut = ReadInPieces(json.substr(0, json.size() - 1), 64);
  ASSERT_TRUE(cut.Ok());
  EXPECT_FALSE(cut.Value());
}

TEST(GridsReader, AGridLargerThanAPieceIsReadWhole) {
  std::string answers;
  for (int k = 0; k < 40000; ++k) answers += std::string(k ? "," : "") + "\"\xd8\xa8\xd8\xa8\"";
  const std::string json = R"({"level":[{"Answers":[)" + answers + "]}," + kGrid + "]}";
  const Result<std::optional<Levels>> read = ReadInPieces(json, 1 << 20);
  ASSERT_TRUE(read.Ok());
  ASSERT_TRUE(read.Value());
  EXPECT_EQ(read.Value()->level.at(0).Answers.size(), 40000u);
  EXPECT_EQ(read.Value(), ReadPlainLevels(json));
}

// A grid two levels down in its record: the nesting the general reader refuses is refused
// inside a grid read alone too.
TEST(GridsReader, KeepsTheRecordsLimitOnNesting) {
  auto nested = [](int depth) {
    return R"({"level":[{"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}]}";
  };
  int deepest = 1;
  while (ReadGenerally(nested(deepest + 1)).Ok()) ++deepest;
  ASSERT_GT(deepest, 100);
  EXPECT_TRUE(ReadPlainLevels(nested(deepest)));
  EXPECT_FALSE(ReadPlainLevels(nested(deepest + 1)));
  EXPECT_FALSE(ReadRecord<Levels>(nested(deepest + 1)).Ok());
}

TEST(GridsReader, AReadErrorIsAnErrorNotADecline) {
  std::size_t calls = 0;
  const Result<std::optional<Levels>> read =
      ReadPlainLevels([&](char* into, std::size_t) -> Result<std::size_t> {
        if (calls++ > 0) return Error{"disk gone"};
        const std::string_view start = R"({"level":[{"Answers":)";
        std::copy(start.begin(), start.end(), into);
        return start.size();
      });
  ASSERT_FALSE(read.Ok());
  EXPECT_EQ(read.ErrorMessage(), "disk gone");
}

// A record of many batches of grids. Grid g asks question g, so that a grid out of its place
// shows; the grids in `broken` have an answer one letter too long (they read, but break the
// rules); the texts in `replaced` stand for those grids.
std::string LargeRecord(std::size_t grids, const std::vector<std::size_t>& broken = {},
                        const std::map<std::size_t, std::string>& replaced = {}) {
  std::string json = R"({"level":[)";
  for (std::size_t g = 0; g < grids; ++g) {
    if (g) json += ',';
    if (auto text = replaced.find(g); text != replaced.end()) {
      json += text->second;
      continue;
    }
    const bool breaks = std::find(broken.begin(), broken.end(), g) != broken.end();
    json += WriteRecord(Level{2,
                              2,
                              {"QNA", "", "", ""},
                              {"1 3", "2 3"},
                              {"سؤال " + std::to_string(g), "جواب"},
                              {breaks ? "منن" : "من", "بن"}});
  }
  return json + "]}";
}

constexpr std::size_t kLargeRecord = 4000;  // about 600 KB
constexpr unsigned kThreadCounts[] = {1, 2, 4, 7};

std::vector<int> FaultyGrids(const std::vector<GridFault>& faults) {
  std::vector<int> grids;
  for (const GridFault& fault : faults) grids.push_back(fault.Grid);
  return grids;
}

// Every batch lands in its place, whatever the number of threads and the size of the pieces,
// and the faults are the checker's, in its order, numbered in the whole record.
TEST(GridsReader, ReadsALargeRecordAsTheGeneralReaderOnAnyNumberOfThreads) {
  const std::string json = LargeRecord(kLargeRecord, {1, 2100, kLargeRecord - 1});
  const Result<Levels> general = ReadGenerally(json);
  ASSERT_TRUE(general.Ok()) << general.ErrorMessage();
  const std::vector<GridFault> faults = ValidateLevels(general.Value());
  ASSERT_EQ(FaultyGrids(faults), (std::vector<int>{1, 2100, int{kLargeRecord} - 1}));
  for (unsigned threads : kThreadCounts) {
    SCOPED_TRACE(threads);
    EXPECT_EQ(ReadPlainLevels(json, threads), general.Value());
    const std::optional<CheckedPlainLevels> checked = ReadCheckedPlainLevels(json, threads);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->Grids, general.Value());
    EXPECT_EQ(checked->Faults, faults);
    for (std::size_t piece : {7u, 1000u, 70000u}) {
      SCOPED_TRACE(piece);
      const Result<std::optional<Levels>> read = ReadPlainLevels(Pieces(json, piece), threads);
      ASSERT_TRUE(read.Ok());
      EXPECT_EQ(read.Value(), general.Value());
      const Result<std::optional<CheckedPlainLevels>> checked_read =
          ReadCheckedPlainLevels(Pieces(json, piece), threads);
      ASSERT_TRUE(checked_read.Ok());
      ASSERT_TRUE(checked_read.Value());
      EXPECT_EQ(checked_read.Value()->Grids, general.Value());
      EXPECT_EQ(checked_read.Value()->Faults, faults);
    }
  }
}

TEST(GridsReader, ChecksARecordOfNoGridsAsTheChecker) {
  for (unsigned threads : kThreadCounts) {
    const std::optional<CheckedPlainLevels> checked =
        ReadCheckedPlainLevels(R"({"level":[]})", threads);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->Faults, ValidateLevels(Levels{}));
  }
}

struct LateFaultCase {
  const char* Name;
  std::size_t Grid;
  std::string Text;  // stands for that grid
};

class GridsReaderBatchDeclines : public testing::TestWithParam<LateFaultCase> {};

// One grid the grid-by-grid reader does not read, in any batch, declines the whole record
// (while other batches are still being read), and the general reader reads it or words the
// error.
TEST_P(GridsReaderBatchDeclines, DeclineTheWholeRecord) {
  const LateFaultCase& c = GetParam();
  const std::string json = LargeRecord(kLargeRecord, {5}, {{c.Grid, c.Text}});
  for (unsigned threads : kThreadCounts) {
    SCOPED_TRACE(threads);
    EXPECT_FALSE(ReadPlainLevels(json, threads));
    EXPECT_FALSE(ReadCheckedPlainLevels(json, threads));
    const Result<std::optional<CheckedPlainLevels>> pieces =
        ReadCheckedPlainLevels(Pieces(json, 1000), threads);
    ASSERT_TRUE(pieces.Ok());
    EXPECT_FALSE(pieces.Value());
  }
  const Result<Levels> general = ReadGenerally(json);
  const Result<Levels> read = ReadRecord<Levels>(json);
  ASSERT_EQ(read.Ok(), general.Ok());
  if (general) {
    EXPECT_EQ(read.Value(), general.Value());
  } else {
    EXPECT_EQ(read.ErrorMessage(), general.ErrorMessage());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridsReaderBatchDeclines,
    testing::Values(
        LateFaultCase{"WrongTypeInTheFirstBatch", 3, R"({"HorizontalCareaux":"2"})"},
        LateFaultCase{"WrongTypeInALateBatch", kLargeRecord - 10, R"({"HorizontalCareaux":"2"})"},
        LateFaultCase{"NumberItemInTheLastGrid", kLargeRecord - 1, R"({"Answers":[1]})"},
        LateFaultCase{"BadEscapeInTheMiddle", kLargeRecord / 2, R"({"Answers":["\q"]})"},
        // Declined by the thread that hands the batches over, not by a batch.
        LateFaultCase{"MissingCommaInALateBatch", kLargeRecord - 10, "{} {}"},
        LateFaultCase{"NullGridInALateBatch", kLargeRecord - 10, "null"}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ReadErrorCase {
  const char* Name;
  std::optional<std::size_t> Unread;  // a grid the grid-by-grid reader declines
  bool Declined;                      // else the read error
};

class GridsReaderReadErrors : public testing::TestWithParam<ReadErrorCase> {};

// A piece that cannot be read late in the text: read one after another, a grid declined before
// it ends the read first; a grid declined after it is never reached.
TEST_P(GridsReaderReadErrors, AnEarlierDeclineComesFirst) {
  const ReadErrorCase& c = GetParam();
  std::map<std::size_t, std::string> replaced;
  if (c.Unread) replaced[*c.Unread] = R"({"VerticalCareaux":true})";
  const std::string json = LargeRecord(kLargeRecord, {}, replaced);
  const std::size_t fail_at = json.size() * 3 / 4;
  for (unsigned threads : kThreadCounts) {
    SCOPED_TRACE(threads);
    const Result<std::optional<Levels>> read =
        ReadPlainLevels(Pieces(json, 1000, fail_at), threads);
    ASSERT_EQ(read.Ok(), c.Declined);
    if (c.Declined) {
      EXPECT_FALSE(read.Value());
    } else {
      EXPECT_EQ(read.ErrorMessage(), "disk gone");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, GridsReaderReadErrors,
                         testing::Values(ReadErrorCase{"NothingDeclined", std::nullopt, false},
                                         ReadErrorCase{"DeclinedInTheFirstBatch", 2, true},
                                         ReadErrorCase{"DeclinedJustBefore",
                                                       kLargeRecord * 3 / 4 - 10, true},
                                         ReadErrorCase{"DeclinedAfter", kLargeRecord - 2, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace zr
