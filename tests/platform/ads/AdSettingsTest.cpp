/*
 * Checks how ad settings are read from JSON text and from a file in the data folder. A field keeps
 * its built-in value unless its key gives a usable one. A known key with a bad value adds a fault
 * text and leaves its field alone, while text that is not a JSON object fails the whole parse. The
 * file reader returns plain settings instead of a result, so a missing or broken file shows up
 * there as the built-in values.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdSettings.h"
#include "platform/runtime/Log.h"
#include "platform/storage/DataFolder.h"
#include "support/TempFolder.h"

namespace zr {
namespace {

TEST(AdSettings, TheFileOverridesKeyByKey) {
  Result<ParsedAdSettings> parsed = ParseAdSettings(
      R"({"idBanner":"b/1","idReward3":"r/3","RequestKeyword":"words","FrequencyCapSeconds":240,)"
      R"("LoadDelaySeconds":0.5,"later":true})");
  ASSERT_TRUE(parsed) << parsed.ErrorMessage();
  const AdSettings& settings = parsed.Value().Settings;
  EXPECT_EQ(settings.idBanner, "b/1");
  EXPECT_EQ(settings.idReward3, "r/3");
  EXPECT_EQ(settings.RequestKeyword, "words");
  EXPECT_DOUBLE_EQ(settings.FrequencyCapSeconds, 240.0);
  EXPECT_DOUBLE_EQ(settings.LoadDelaySeconds, 0.5);
  EXPECT_EQ(settings.idInterstitial, AdSettings{}.idInterstitial)
      << "a key not given keeps its built-in value";
  EXPECT_TRUE(parsed.Value().Faults.empty()) << "an unknown key is no fault";
}

// One bad JSON value and the exact fault text it must give. The text names the key and the reason,
// so a change of wording in the parser has to be made here too.
struct BadValue {
  const char* Json;
  const char* Fault;
};

class AdSettingsBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(AdSettingsBadValue, IsReportedAndKeepsTheBuiltInValue) {
  Result<ParsedAdSettings> parsed = ParseAdSettings(GetParam().Json);
  ASSERT_TRUE(parsed) << parsed.ErrorMessage();
  // Must be an ASSERT: the next line reads Faults[0], which is out of range when the parse
  // reported nothing.
  ASSERT_EQ(parsed.Value().Faults.size(), 1u);
  EXPECT_EQ(parsed.Value().Faults[0], GetParam().Fault);
  const AdSettings& settings = parsed.Value().Settings;
  // A default-constructed object is the reference, so new built-in values need no change here.
  const AdSettings built_in;
  EXPECT_EQ(settings.idApp, built_in.idApp);
  EXPECT_EQ(settings.idReward, built_in.idReward);
  EXPECT_DOUBLE_EQ(settings.FrequencyCapSeconds, built_in.FrequencyCapSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AdSettingsBadValue,
    ::testing::Values(
        BadValue{R"({"idApp":7})",
                 "ad settings: idApp is a number, not a string, the built-in value stays"},
        BadValue{R"({"idReward":""})", "ad settings: idReward is empty, the built-in value stays"},
        BadValue{
            R"({"FrequencyCapSeconds":"3 min"})",
            "ad settings: FrequencyCapSeconds is a string, not a number, the built-in value stays"},
        BadValue{R"({"FrequencyCapSeconds":-1})",
                 "ad settings: FrequencyCapSeconds is not a number of seconds of 0 or more, the "
                 "built-in value "
                 "stays"}));

TEST(AdSettings, TextThatIsNoObjectIsAnError) {
  EXPECT_FALSE(ParseAdSettings("[1,2]"));
  // The text breaks off after the colon, so this is a syntax error, unlike the well-formed array
  // above.
  EXPECT_FALSE(ParseAdSettings("{\"idApp\":"));
}

TEST(AdSettings, TheDataFolderFileIsReadAndABadOneChangesNothing) {
  zr::testing::TempFolder temp;
  Result<DataFolder> folder = DataFolder::Open(temp.Path());
  ASSERT_TRUE(folder);
  EXPECT_EQ(ReadAdSettings(folder.Value()).idBanner, AdSettings{}.idBanner)
      << "no file: the built-in values";

  ASSERT_TRUE(folder.Value().Write(kAdSettingsFile, R"({"idBanner":"mine","idApp":false})"));
  // Capturing starts after the write and before the read, as the fault of idApp is reported
  // through the log and not in the return value.
  LogCapture capture;
  AdSettings read = ReadAdSettings(folder.Value());
  EXPECT_EQ(read.idBanner, "mine");
  EXPECT_TRUE(capture.Contains(
      LogLevel::Error, "ad settings: idApp is a boolean, not a string, the built-in value stays"));

  ASSERT_TRUE(folder.Value().Write(kAdSettingsFile, "not json"));
  EXPECT_EQ(ReadAdSettings(folder.Value()).idBanner, AdSettings{}.idBanner);
  EXPECT_TRUE(folder.Value().Exists(kAdSettingsFile)) << "the player's file is left alone";
}

}  // namespace
}  // namespace zr
