/*
 * Checks how a JSON text becomes one of four record kinds. Without a named kind, the keys decide;
 * with one, the text must fit it. The names used for that choice are checked in both directions.
 */
#include <gtest/gtest.h>

#include "data/AnyRecord.h"

namespace zr {
namespace {

struct GuessCase {
  const char* Json;
  RecordKind Kind;
};

class AnyRecordGuess : public testing::TestWithParam<GuessCase> {};

TEST_P(AnyRecordGuess, TellsTheKindFromTheKeys) {
  // No kind is named, so the keys alone must settle it.
  Result<AnyRecord> record = ReadAnyRecord(GetParam().Json, std::nullopt);
  ASSERT_TRUE(record) << record.ErrorMessage();
  EXPECT_EQ(KindOf(record.Value()), GetParam().Kind) << GetParam().Json;
}

// Near-identical keys decide here: TypeCareaux means Level and TypeCareau means Mirvela, while
// HorizontalCareaux beside them settles nothing. A url outweighs CareauxToUse, which alone would
// mean Level, and an unknown key such as x is passed over.
INSTANTIATE_TEST_SUITE_P(
    Table, AnyRecordGuess,
    testing::Values(GuessCase{R"({"level":[]})", RecordKind::Levels},
                    GuessCase{R"({"HorizontalCareaux":2,"TypeCareaux":[]})", RecordKind::Level},
                    GuessCase{R"({"CareauxToUse":[]})", RecordKind::Level},
                    GuessCase{R"({"HorizontalCareaux":2,"TypeCareau":[]})", RecordKind::Mirvela},
                    GuessCase{R"({"url":[],"CareauxToUse":[]})", RecordKind::Mirvela},
                    GuessCase{R"({"Points":[1]})", RecordKind::Progress},
                    GuessCase{R"({"x":1,"CharactersSaved":[]})", RecordKind::Progress}));

TEST(AnyRecord, RefusesWhatItCannotName) {
  // Covers an object with no keys, one with an unknown key, and values that are not objects.
  for (const char* json : {"{}", R"({"Not":"x"})", "[]", "3"}) {
    Result<AnyRecord> record = ReadAnyRecord(json, std::nullopt);
    EXPECT_FALSE(record) << json;
  }
  Result<AnyRecord> record = ReadAnyRecord(R"({"unknown":1})", std::nullopt);
  ASSERT_FALSE(record);
  EXPECT_EQ(
      record.ErrorMessage(),
      "cannot tell the record type from its keys; name it with --as levels|level|mirvela|progress");
}

TEST(AnyRecord, ANamedKindMustHaveOneOfItsKeys) {
  // The text is a valid Levels record, but naming Progress rules out falling back to what the keys
  // suggest.
  Result<AnyRecord> record = ReadAnyRecord(R"({"level":[]})", RecordKind::Progress);
  ASSERT_FALSE(record);
  EXPECT_EQ(record.ErrorMessage(), "not a DataSaver record: it has none of the record's keys");
  EXPECT_TRUE(ReadAnyRecord("{}", RecordKind::Progress));  // an empty progress record is one
}

TEST(AnyRecord, KindNamesRoundTrip) {
  for (RecordKind kind :
       {RecordKind::Levels, RecordKind::Level, RecordKind::Mirvela, RecordKind::Progress})
    EXPECT_EQ(RecordKindFromName(RecordKindName(kind)), kind);
  // Names are matched by exact case, and an unknown one gives no kind.
  EXPECT_EQ(RecordKindFromName("Levels"), std::nullopt);
}

}  // namespace
}  // namespace zr
