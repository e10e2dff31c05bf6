/*
 * Checks how the records are turned into JSON text and back. A typed suite sends a filled and a
 * default sample of each record type through WriteRecord, ReadRecord and WriteRecord again, and
 * expects the same record and the same text. Other tests fix the stored form letter by letter,
 * since existing files depend on its key names and order. The rest sets how tolerant reading is:
 * unknown keys, nulls and whole decimals pass, while a wrong shape is refused with a message that
 * gives the exact place.
 */
#include <gtest/gtest.h>

#include "data/RecordJson.h"

namespace zr {
namespace {

// Texts that have broken writers before: empty, Arabic, quotes, backslashes, controls.
const std::string kArabic = "\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xD8\xA3\xD8\xAD\xD9\x85\xD8\xB1";
// The length is given because the text contains a zero byte, at which a plain literal would end.
// It must be corrected when the text changes.
const std::string kAwkward = std::string("q\"uo\\te\n\t\x01\0end", 14);

Level SampleLevel() {
  // Made for the round trip and not playable: empty texts stand in the middle and at the end of
  // lists, where a writer or reader might drop them.
  return Level{2,
               2,
               {"QNA", "", "", ""},
               {"1 2", "", "3"},
               {kArabic, "", kAwkward},
               {"\xD8\xA8\xD8\xA8", kAwkward, ""}};
}

// Has no general definition, so a type added to AllRecords also needs its own sample below.
template <class T>
T Sample();
template <>
Level Sample<Level>() {
  return SampleLevel();
}
template <>
Levels Sample<Levels>() {
  // A default grid between two filled ones shows that an empty element keeps its place.
  return Levels{{SampleLevel(), Level{}, SampleLevel()}};
}
template <>
Mirvela Sample<Mirvela>() {
  return Mirvela{3,          1,
                 -4,         {"B", "b", "kk"},
                 {"1 2"},    {kArabic},
                 {kAwkward}, {"", "p.png"},
                 {"tex"},    {"https://x/y?a=1&b=\"2\""}};
}
template <>
DataSaver Sample<DataSaver>() {
  // Holds both ends of the 32-bit range, which must come back without loss.
  return DataSaver{{"", "0000", kArabic, kAwkward}, {0, -1, INT32_MAX, INT32_MIN}};
}
template <>
User Sample<User>() {
  return User{kArabic, kAwkward, 12};
}
template <>
Message Sample<Message>() {
  return Message{kAwkward + kArabic};
}

template <class T>
class RecordJsonRoundTrip : public testing::Test {};
using AllRecords = testing::Types<Level, Levels, Mirvela, DataSaver, User, Message>;
TYPED_TEST_SUITE(RecordJsonRoundTrip, AllRecords);

TYPED_TEST(RecordJsonRoundTrip, WritingThenReadingGivesTheSameRecord) {
  // The default record matters as well: its empty lists and zeros must be written and read back
  // like other values.
  for (const TypeParam& record : {Sample<TypeParam>(), TypeParam{}}) {
    const std::string stored = WriteRecord(record);
    Result<TypeParam> back = ReadRecord<TypeParam>(stored);
    // Must be fatal, because Value is read next. The message shows the text that was refused.
    ASSERT_TRUE(back) << back.ErrorMessage() << "\n" << stored;
    EXPECT_EQ(back.Value(), record) << stored;
    // Equal records are not enough: the text must not change either, or formatting a stored file
    // twice would give two results.
    EXPECT_EQ(WriteRecord(back.Value()), stored) << "formatting the stored form changed it";
  }
}

TYPED_TEST(RecordJsonRoundTrip, NonObjectsAreNotTheRecordsShape) {
  // A null in place of the whole record is refused, although a null field inside one merely keeps
  // its default.
  for (const char* json : {"[]", "\"text\"", "5", "true", "null"}) {
    Result<TypeParam> record = ReadRecord<TypeParam>(json);
    ASSERT_FALSE(record) << json;
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning and leaves the kind of value found open.
    EXPECT_EQ(
        record.ErrorMessage().rfind(
            "not a " + std::string(RecordName<TypeParam>()) + " record: the JSON text is ", 0),
        0u)
        << record.ErrorMessage();
  }
}

// Codes and entries outside the usual forms are kept in a side table: the file is written
// back exactly as it was read.
TEST(RecordJson, UnusualCodesAndEntriesAreWrittenBackUnchanged) {
  // The plain entry "0 2" stands between the unusual ones, so the test also shows that each text
  // returns to its own position.
  const std::string stored =
      R"({"HorizontalCareaux":3,"VerticalCareaux":1,"TypeCareaux":["b","QNA","x y"],)"
      R"("CareauxToUse":["012 2","0  2","-0","0 2",""],"Questions":["","","","",""],"Answers":["","","","",""]})";
  Result<Level> level = ReadRecord<Level>(stored);
  ASSERT_TRUE(level) << level.ErrorMessage();
  EXPECT_EQ(WriteRecord(level.Value()), stored);
}

TEST(RecordJson, StoredFormHasKeysInDeclarationOrderWithoutSpaces) {
  // The initialisers follow the order of the fields, which is also the order of the keys.
  // Reordering or renaming a field changes the stored files.
  EXPECT_EQ(
      WriteRecord(Level{2, 1, {"QNA", ""}, {"1"}, {"q"}, {"a"}}),
      R"({"HorizontalCareaux":2,"VerticalCareaux":1,"TypeCareaux":["QNA",""],"CareauxToUse":["1"],)"
      R"("Questions":["q"],"Answers":["a"]})");
  EXPECT_EQ(WriteRecord(DataSaver{{"", "0a"}, {0, 7}}),
            R"({"CharactersSaved":["","0a"],"Points":[0,7]})");
  EXPECT_EQ(WriteRecord(Message{"hi"}), R"({"Not":"hi"})");
  EXPECT_EQ(WriteRecord(User{"n", "e", 3}),
            R"({"UserName":"n","UserEmail":"e","CurrentMirvela":3})");
  EXPECT_EQ(WriteRecord(Levels{}), R"({"level":[]})");
  EXPECT_EQ(
      WriteRecord(Mirvela{}),
      R"({"HorizontalCareaux":0,"VerticalCareaux":0,"Number":0,"TypeCareau":[],"CareauxToUse":[],)"
      R"("Question":[],"Answer":[],"PhotosNames":[],"Phota":[],"url":[]})");
}

TEST(RecordJson, ReadingIgnoresUnknownKeysAndKeepsDefaultsForMissingOnes) {
  Result<Level> level = ReadRecord<Level>(
      R"({"extra":{"deep":[1,{"x":null}]},"VerticalCareaux":3,"Answers":["a"],"answers":5,"TypeCareaux":null})");
  ASSERT_TRUE(level) << level.ErrorMessage();
  EXPECT_EQ(level.Value(), (Level{0, 3, {}, {}, {}, {"a"}}));

  Result<DataSaver> empty = ReadRecord<DataSaver>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty.Value(), DataSaver{});
}

TEST(RecordJson, NullInAListIsADefaultEntry) {
  // A JSON tree database shows gaps in a list as null; the grid indices must not shift.
  Result<Levels> levels = ReadRecord<Levels>(R"({"level":[null,{"HorizontalCareaux":4}]})");
  ASSERT_TRUE(levels) << levels.ErrorMessage();
  ASSERT_EQ(levels.Value().level.size(), 2u);
  EXPECT_EQ(levels.Value().level[0], Level{});
  EXPECT_EQ(levels.Value().level[1].HorizontalCareaux, 4);

  Result<DataSaver> saver =
      ReadRecord<DataSaver>(R"({"CharactersSaved":["a",null],"Points":[null,2]})");
  ASSERT_TRUE(saver);
  // A null becomes the default of its list: an empty text in one, 0 in the other.
  EXPECT_EQ(saver.Value(), (DataSaver{{"a", ""}, {0, 2}}));
}

TEST(RecordJson, ALaterDuplicateKeyWins) {
  Result<DataSaver> saver = ReadRecord<DataSaver>(R"({"Points":[1,2,3],"Points":[4]})");
  ASSERT_TRUE(saver);
  // The second list replaces the first and is not appended to it, so 1, 2 and 3 are gone.
  EXPECT_EQ(saver.Value().Points, std::vector<std::int32_t>{4});
}

TEST(RecordJson, WholeNumbersWrittenAsDecimalsAreAccepted) {
  // Only the value counts: 3.0 is read as 3 and 1e2 as 100, while 1.5 is refused in the table
  // below.
  Result<DataSaver> saver = ReadRecord<DataSaver>(R"({"Points":[3.0,1e2]})");
  ASSERT_TRUE(saver);
  EXPECT_EQ(saver.Value().Points, (std::vector<std::int32_t>{3, 100}));
}

struct ShapeCase {
  const char* Name;
  const char* Json;
  // The complete message, compared word for word.
  const char* Message;
};

class RecordJsonWrongShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(RecordJsonWrongShape, NamesThePlaceAndWhatWasFound) {
  const ShapeCase& c = GetParam();
  std::string message;
  // The text itself selects the record type, so a progress case must not contain the word "level"
  // anywhere, or it would be read as grids.
  if (std::string_view(c.Json).find("level") != std::string_view::npos) {
    Result<Levels> levels = ReadRecord<Levels>(c.Json);
    ASSERT_FALSE(levels);
    message = levels.ErrorMessage();
  } else {
    Result<DataSaver> saver = ReadRecord<DataSaver>(c.Json);
    ASSERT_FALSE(saver);
    message = saver.ErrorMessage();
  }
  EXPECT_EQ(message, c.Message);
}

// Positions count from 0 and are joined into a path: in the nested case, level[1].Answers[1] is
// the second answer of the second grid. 3000000000 is whole but above 2147483647, so it gets the
// same message as 1.5.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordJsonWrongShape,
    testing::Values(
        ShapeCase{"PointsString", R"({"Points":"x"})",
                  "not a DataSaver record: Points is a string, not an array"},
        ShapeCase{"PointString", R"({"Points":[1,"x"]})",
                  "not a DataSaver record: Points[1] is a string, not a 32-bit integer"},
        ShapeCase{"PointFraction", R"({"Points":[1.5]})",
                  "not a DataSaver record: Points[0] is not a whole number within the 32-bit "
                  "integer range"},
        ShapeCase{"PointTooLarge", R"({"Points":[3000000000]})",
                  "not a DataSaver record: Points[0] is not a whole number within the 32-bit "
                  "integer range"},
        ShapeCase{"ProgressNumber", R"({"CharactersSaved":[1]})",
                  "not a DataSaver record: CharactersSaved[0] is a number, not a string"},
        ShapeCase{"ProgressObject", R"({"CharactersSaved":{}})",
                  "not a DataSaver record: CharactersSaved is an object, not an array"},
        ShapeCase{"LevelNotObject", R"({"level":[{},[]]})",
                  "not a Levels record: level[1] is an array, not an object"},
        ShapeCase{"NestedAnswer", R"({"level":[{},{"Answers":["a",true]}]})",
                  "not a Levels record: level[1].Answers[1] is a boolean, not a string"},
        ShapeCase{
            "NestedSize", R"({"level":[{"HorizontalCareaux":"10"}]})",
            "not a Levels record: level[0].HorizontalCareaux is a string, not a 32-bit integer"},
        ShapeCase{"BadJson", R"({"level":[})",
                  "not JSON: The JSON document has an improper structure: missing or superfluous "
                  "commas, braces, "
                  "missing keys, etc."}),
    [](const auto& info) { return std::string(info.param.Name); });

// The authoring engine writes its own references into fields that nothing here reads: their
// content never refuses the grid.
TEST(RecordJson, EngineReferencesInTheAuthoringOnlyFieldsAreIgnored) {
  Result<Mirvela> grid = ReadRecord<Mirvela>(
      R"({"HorizontalCareaux":2,"Phota":[{"instanceID":12345},"tex"],"PhotosNames":{"fileID":7},)"
      R"("url":[1,true,"https://x/p.png"],"Answer":["من"]})");
  ASSERT_TRUE(grid.Ok()) << grid.ErrorMessage();
  EXPECT_EQ(grid.Value().HorizontalCareaux, 2);
  EXPECT_EQ(grid.Value().Answer, std::vector<std::string>{"من"});
  // The object is left out and not replaced by an empty text, so "tex" moves to the front.
  // Positions in these lists need not match the file, unlike those in the grid lists.
  EXPECT_EQ(grid.Value().Phota, AuthoringList{"tex"});
  // An object where a list belongs leaves the field empty instead of failing the record.
  EXPECT_TRUE(grid.Value().PhotosNames.empty());
  EXPECT_EQ(grid.Value().url, AuthoringList{"https://x/p.png"});
  // The grid fields stay strict.
  EXPECT_FALSE(ReadRecord<Mirvela>(R"({"Answer":[{"instanceID":1}]})").Ok());
}

TEST(RecordJson, MirvelaBecomesALevelWithTheSixLevelKeys) {
  const Mirvela mirvela = Sample<Mirvela>();
  // Comparing the written texts covers the renamed fields and the dropped ones in one step:
  // Number, the picture lists and url must not appear.
  EXPECT_EQ(WriteRecord(MirvelaToLevel(mirvela)),
            WriteRecord(Level{3, 1, {"B", "b", "kk"}, {"1 2"}, {kArabic}, {kAwkward}}));
  EXPECT_EQ(WriteRecord(MirvelaToLevel(mirvela))
                .rfind(R"({"HorizontalCareaux":3,"VerticalCareaux":1,"TypeCareaux":)", 0),
            0u);
}

}  // namespace
}  // namespace zr
