/*
 * Covers the way of an authored grid from a file into the cloud. ReadAuthoringGrid parses the
 * file, UploadLevel checks the key, the grid and its place among the stored levels before it
 * writes, and UploadMessage replaces the message node. MemoryCloud records the writes, and the
 * callback has run by the time an upload returns, so the tests look at the result straight away. A
 * refused upload must give a reason and leave no write behind.
 */
#include <gtest/gtest.h>

#include <optional>

#include "data/RecordJson.h"
#include "shell/AuthoringUpload.h"
#include "shell/ShellTestGrids.h"
#include "support/TempFolder.h"
#include "testing/MemoryCloud.h"

namespace zr {
namespace {

using test::SmallMirvela;

TEST(AuthoringUpload, WritesOnlyTheLevelAtItsKeyWithoutPhotoFields) {
  MemoryCloud cloud;
  // Twelve grids occupy the keys 0 to 11, so 12 is the next one allowed.
  ASSERT_TRUE(cloud.Seed({"levels"}, test::SomeGridsJson(12)));
  std::optional<CloudWrite> result;
  UploadLevel(cloud, "12", SmallMirvela(), [&](CloudWrite w) { result = w; });
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->Failed) << result->ErrorText;

  std::vector<MemoryCloud::SeenWrite> writes = cloud.Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].Path, "levels/level/12");
  // The whole text is compared, so the order of the fields is fixed along with their values.
  EXPECT_EQ(writes[0].Json,
            R"({"HorizontalCareaux":2,"VerticalCareaux":2,"TypeCareaux":["QNA","","",""],)"
            R"("CareauxToUse":["1 3","2 3"],"Questions":["سؤال","جواب"],"Answers":["من","بن"]})");
  // Field names and a photo's name are both searched for, so neither an emptied field nor a stray
  // value can slip through.
  for (const char* dropped : {"Number", "PhotosNames", "Phota", "url", "photo-1"})
    EXPECT_EQ(writes[0].Json.find(dropped), std::string::npos) << dropped;
}

class RefusedGridKey : public ::testing::TestWithParam<const char*> {};

TEST_P(RefusedGridKey, WritesNothingAndSaysWhy) {
  MemoryCloud cloud;
  std::optional<CloudWrite> result;
  UploadLevel(cloud, GetParam(), SmallMirvela(), [&](CloudWrite w) { result = w; });
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->Failed);
  // The cloud is empty, so most of these keys would have no place either. Asking for "grid key" in
  // the text shows that the key itself was refused.
  EXPECT_NE(result->ErrorText.find("grid key"), std::string::npos);
  EXPECT_TRUE(cloud.Writes().empty());
}

// A key becomes the last part of the cloud path, so it must be a plain index: a slash would add
// further parts to the path, and "012" would be a second spelling of 12. 2147483648 is one more
// than a signed 32-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(Keys, RefusedGridKey,
                         ::testing::Values("", "012", "-1", "1.5", "a", "12/../x", "2147483648",
                                           "99999999999", " 1"));

TEST(AuthoringUpload, AcceptsTheEdgesOfTheIndexRange) {
  // 2147483647 is the largest signed 32-bit value and still counts as a key, while one more is
  // refused above.
  for (const char* key : {"0", "9", "2147483647"}) EXPECT_TRUE(IsGridKey(key)) << key;
}

TEST(AuthoringUpload, ABrokenGridNeverReachesTheCloud) {
  MemoryCloud cloud;
  Mirvela broken = SmallMirvela();
  broken.Answer.Set(1, "بنت");  // three letters on two cells
  std::optional<CloudWrite> result;
  UploadLevel(cloud, "3", broken, [&](CloudWrite w) { result = w; });
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->Failed);
  // The text counts the uploaded grid as 0 although its key is 3, and entry 1 is the answer
  // changed above. Key 3 has no place in an empty cloud either, so this also shows that the grid
  // is checked before its place.
  EXPECT_NE(result->ErrorText.find("grid 0 entry 1"), std::string::npos) << result->ErrorText;
  EXPECT_TRUE(cloud.Writes().empty());

  UploadLevel(cloud, "3", Mirvela{}, [&](CloudWrite w) { result = w; });  // nothing read yet
  EXPECT_TRUE(result->Failed);
  EXPECT_TRUE(cloud.Writes().empty());
}

// Grids follow each other: level N goes in only after level N - 1, so that no player's download
// ever meets a missing grid. Level 0 needs nothing before it; replacing a level is always fine.
struct PlaceCase {
  const char* Name;
  // N grids fill the keys 0 to N - 1. With three of them the keys 0 to 3 can be written, and 4
  // would leave a gap at 3.
  int GridsInCloud;
  const char* Key;
  bool Written;
};

class GridPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(GridPlace, OnlyRightAfterTheGridsOrOverOne) {
  MemoryCloud cloud;
  // For zero grids nothing is seeded at all, so the levels node does not even exist.
  if (GetParam().GridsInCloud > 0) {
    ASSERT_TRUE(cloud.Seed({"levels"}, test::SomeGridsJson(GetParam().GridsInCloud)));
  }
  // The whole tree is kept as text, to prove that a refused upload changes nothing anywhere in it.
  const std::string before = cloud.Peek({});
  std::optional<CloudWrite> result;
  UploadLevel(cloud, GetParam().Key, SmallMirvela(), [&](CloudWrite w) { result = w; });
  ASSERT_TRUE(result);
  EXPECT_EQ(result->Failed, !GetParam().Written) << result->ErrorText;
  if (GetParam().Written) {
    EXPECT_EQ(cloud.Writes().size(), 1u);
    // The level is read back from the cloud and parsed, so the check covers what a reader would
    // get and not just that a write took place.
    Result<Level> stored = ReadRecord<Level>(cloud.Peek({"levels", "level", GetParam().Key}));
    ASSERT_TRUE(stored) << stored.ErrorMessage();
    EXPECT_EQ(stored.Value(), test::SmallLevel());
  } else {
    EXPECT_TRUE(cloud.Writes().empty());
    EXPECT_EQ(cloud.Peek({}), before);
    EXPECT_NE(result->ErrorText.find("without gaps"), std::string::npos) << result->ErrorText;
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, GridPlace,
                         ::testing::Values(PlaceCase{"FirstIntoAnEmptyCloud", 0, "0", true},
                                           PlaceCase{"NextAfterTheLast", 3, "3", true},
                                           PlaceCase{"OverAnExistingOne", 3, "1", true},
                                           PlaceCase{"OnePastTheNext", 3, "4", false},
                                           PlaceCase{"FarAway", 3, "160", false},
                                           PlaceCase{"AnyButZeroIntoAnEmptyCloud", 0, "12", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AuthoringUpload, AFailedLookForTheGridBeforeWritesNothing) {
  MemoryCloud cloud;
  ASSERT_TRUE(cloud.Seed({"levels"}, test::SomeGridsJson(3)));
  // Key 3 would be fine after three grids, so the failed read is the only reason to refuse. Not
  // knowing whether the grid before exists counts as a refusal, and the cloud's own error must
  // appear in the text.
  cloud.FailReads("unavailable");
  std::optional<CloudWrite> result;
  UploadLevel(cloud, "3", SmallMirvela(), [&](CloudWrite w) { result = w; });
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->Failed);
  EXPECT_NE(result->ErrorText.find("unavailable"), std::string::npos) << result->ErrorText;
  EXPECT_TRUE(cloud.Writes().empty());
}

TEST(AuthoringUpload, AFailedWriteIsReported) {
  MemoryCloud cloud;
  cloud.FailWrites("permission denied");
  std::optional<CloudWrite> result;
  // Level 0 needs no grid before it, so the upload gets as far as the write, whose error comes
  // back unchanged.
  UploadLevel(cloud, "0", SmallMirvela(), [&](CloudWrite w) { result = w; });
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->Failed);
  EXPECT_EQ(result->ErrorText, "permission denied");
}

TEST(AuthoringUpload, MessageReplacesTheMessageNode) {
  MemoryCloud cloud;
  // The old node has an extra field, which must be gone afterwards: the node is replaced, not
  // merged.
  ASSERT_TRUE(cloud.Seed({"Message"}, R"({"Not":"old","Extra":1})"));
  std::optional<CloudWrite> result;
  UploadMessage(cloud, Message{"مرحبا"}, [&](CloudWrite w) { result = w; });
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->Failed);
  EXPECT_EQ(cloud.Peek({"Message"}), R"({"Not":"مرحبا"})");
  ASSERT_EQ(cloud.Writes().size(), 1u);
  EXPECT_EQ(cloud.Writes()[0].Path, "Message");
}

TEST(AuthoringUpload, ReadsTheAuthoringFileAndNamesItInErrors) {
  testing::TempFolder folder;
  testing::WriteTestFile(folder / "grid.json", WriteRecord(SmallMirvela()));
  Result<Mirvela> grid = ReadAuthoringGrid(folder / "grid.json");
  ASSERT_TRUE(grid) << grid.ErrorMessage();
  EXPECT_EQ(grid.Value(), SmallMirvela());

  // A string stands where a number belongs, so parsing fails, and the error has to name the file
  // for the author to find it.
  testing::WriteTestFile(folder / "bad.json", R"({"HorizontalCareaux":"two"})");
  Result<Mirvela> bad = ReadAuthoringGrid(folder / "bad.json");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.ErrorMessage().find("bad.json"), std::string::npos);

  // A file that does not exist gives a failed result, not an empty grid.
  EXPECT_FALSE(ReadAuthoringGrid(folder / "missing.json"));
}

}  // namespace
}  // namespace zr
