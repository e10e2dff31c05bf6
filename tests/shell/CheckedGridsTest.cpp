#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "data/RecordJson.h"
#include "platform/storage/Files.h"
#include "platform/storage/RecordFile.h"
#include "shell/CheckedGrids.h"
#include "shell/ShellTestGrids.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

using testing::TempFolder;
using testing::WriteTestFile;

constexpr int kGrids = 3000;  // many batches of grids

// The small playable grid again and again; the grids in `broken` have an answer one letter too
// long, the texts in `replaced` stand for those grids.
std::string GridsJson(const std::vector<int>& broken, const std::map<int, std::string>& replaced) {
  Levels levels = test::SomeGrids(kGrids);
  for (int grid : broken) levels.level[grid].Answers = {"منن", "بن"};
  std::string json = R"({"level":[)";
  for (int g = 0; g < kGrids; ++g) {
    if (g) json += ',';
    auto text = replaced.find(g);
    json += text != replaced.end() ? text->second : WriteRecord(levels.level[g]);
  }
  return json + "]}";
}

// The record as a file, read piece by piece as the loader reads it.
Result<CheckedLevels> ReadFileInPieces(const std::string& json) {
  TempFolder folder;
  const std::string path = folder / "grids.json";
  WriteTestFile(path, json);
  Result<FileReader> reader = FileReader::Open(path);
  if (!reader) return Error{reader.ErrorMessage()};
  RecordSource source(std::move(reader).Value(), path);
  return ReadCheckedLevelsInPieces(source);
}

std::vector<int> UnplayableGrids(const CheckedLevels& checked) {
  std::vector<int> grids;
  for (const GridFault& fault : checked.Unplayable) grids.push_back(fault.Grid);
  return grids;
}

// A broken grid in the first batch and in the last: each is found, under its number in the
// whole record, and every other grid is kept playable.
TEST(CheckedGrids, FindsTheBrokenGridsOfALargeRecordByTheirNumbers) {
  const std::vector<int> broken = {0, 1, kGrids / 2, kGrids - 1};
  const std::string json = GridsJson(broken, {});
  for (const Result<CheckedLevels>& checked : {ReadCheckedLevels(json), ReadFileInPieces(json)}) {
    ASSERT_TRUE(checked.Ok()) << checked.ErrorMessage();
    EXPECT_EQ(checked.Value().Grids.level.size(), std::size_t{kGrids});
    EXPECT_EQ(UnplayableGrids(checked.Value()), broken);
    EXPECT_TRUE(checked.Value().Playable(2));
  }
}

// A grid the general reader refuses, early or late in the record: the record is refused with
// the general reader's words, whichever way it is read.
TEST(CheckedGrids, RefusesALargeRecordWithTheGeneralReadersError) {
  for (int grid : {3, kGrids - 2}) {
    SCOPED_TRACE(grid);
    const std::string json = GridsJson({1}, {{grid, R"({"HorizontalCareaux":"2"})"}});
    const Result<Levels> general = ReadRecord<Levels>(json);
    ASSERT_FALSE(general.Ok());
    for (const Result<CheckedLevels>& checked : {ReadCheckedLevels(json), ReadFileInPieces(json)}) {
      ASSERT_FALSE(checked.Ok());
      EXPECT_EQ(checked.ErrorMessage(), general.ErrorMessage());
    }
  }
}

}  // namespace
}  // namespace zr
