/*
 * Checks which keys and paths the cloud database accepts, before anything is sent or stored. A
 * path is good when it is short enough and each of its keys passes the key check.
 */
#include <gtest/gtest.h>

#include "platform/cloud/CloudPath.h"

namespace zr {
namespace {

class CloudKeyValid : public ::testing::TestWithParam<std::string> {};
TEST_P(CloudKeyValid, IsAccepted) {
  EXPECT_TRUE(CheckCloudKey(GetParam()));
}
// Spaces, signs and multi-byte UTF-8 text are allowed. The length limit is inclusive: 768 bytes
// pass, 769 do not.
INSTANTIATE_TEST_SUITE_P(Cases, CloudKeyValid,
                         ::testing::Values("levels", "New_Data_Saved", "0", "12", "-", " a b ",
                                           "user@x", "\xd9\x85\xd8\xb3\xd8\xaa",
                                           std::string(768, 'k')));

class CloudKeyInvalid : public ::testing::TestWithParam<std::string> {};
TEST_P(CloudKeyInvalid, IsRefusedWithAReason) {
  Status checked = CheckCloudKey(GetParam());
  ASSERT_FALSE(checked);
  EXPECT_FALSE(checked.ErrorMessage().empty());
}
// The string with a zero byte is given its length, as it would otherwise end at that byte and be
// the valid key "a". The bytes FF FE are not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Cases, CloudKeyInvalid,
                         ::testing::Values("", ".", "a.b", "$x", "#", "[0]", "a]", "a/b", "..",
                                           "\t", "a\nb", "\x7f", std::string("a\0b", 3), "\xff\xfe",
                                           std::string(769, 'k')));

// 31 keys pass and 32 fail. The empty path is valid and has an empty text.
TEST(CloudPath, DepthBelowThirtyTwoAndEveryKeyChecked) {
  EXPECT_TRUE(CheckCloudPath({}));
  EXPECT_TRUE(CheckCloudPath(CloudPath(31, "k")));
  EXPECT_FALSE(CheckCloudPath(CloudPath(32, "k")));
  EXPECT_FALSE(CheckCloudPath({"New_Data_Saved", "a/../b"}));
  EXPECT_EQ(CloudPathText({"levels", "level", "3"}), "levels/level/3");
  EXPECT_EQ(CloudPathText({}), "");
}

}  // namespace
}  // namespace zr
