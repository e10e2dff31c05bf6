/*
 * Runs AndroidShareBridge against RecordingJavaBridge and checks the calls it makes into Java. The
 * fixture loads the recorder with the static fields the bridge reads, and Share() sends one fixed
 * request through it. One test compares the whole list of calls, in order; the parameterized one
 * makes a chosen call throw and checks that the request ends there, with an error and with no
 * object still held.
 */
#include <gtest/gtest.h>

#include "platform/share/AndroidShareBridge.h"
#include "testing/RecordingJavaBridge.h"

namespace zr {
namespace {

constexpr std::string_view kAuthority = "org.zerunda.fileprovider";

class AndroidShareBridgeTest : public ::testing::Test {
 protected:
  // The bridge asks for these constants through GetStatic, so their values come back in the
  // expected list below and must change together with it.
  AndroidShareBridgeTest() {
    Java.SetStatic("ACTION_SEND", std::string("android.intent.action.SEND"));
    Java.SetStatic("EXTRA_STREAM", std::string("android.intent.extra.STREAM"));
    Java.SetStatic("EXTRA_TEXT", std::string("android.intent.extra.TEXT"));
    Java.SetStatic("FLAG_GRANT_READ_URI_PERMISSION", std::int32_t{1});
  }
  Result<ShareOutcome> Share() {
    return Bridge.Share({"/data/files/screenshot.png", "Zerunda حملها من هنا: https://store/z",
                         "Share your new score"});
  }

  RecordingJavaBridge Java;
  // Built from Java, so it has to be declared after it.
  AndroidShareBridge Bridge{Java, std::string(kAuthority)};
};

TEST_F(AndroidShareBridgeTest, BuildsTheIntentWithAContentAddressAndThePngTypeThenStartsAChooser) {
  ASSERT_TRUE(Share().Ok());
  // The # numbers count the objects handed out, classes included. Strings and integers get none,
  // which is why setAction returns #3 right after New gave #2. The calls on the intent return
  // fresh numbers, yet the bridge goes on with #2.
  const std::vector<std::string> expected = {
      "FindClass android.content.Intent -> #1",
      "New #1 ()V -> #2",
      "GetStatic #1 ACTION_SEND Ljava/lang/String; -> \"android.intent.action.SEND\"",
      "Call #2 setAction (Ljava/lang/String;)Landroid/content/Intent; "
      "[\"android.intent.action.SEND\"] -> #3",
      "Activity -> #4",
      "FindClass java.io.File -> #5",
      "New #5 (Ljava/lang/String;)V [\"/data/files/screenshot.png\"] -> #6",
      "FindClass androidx.core.content.FileProvider -> #7",
      "CallStatic #7 getUriForFile "
      "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri; "
      "[#4, \"org.zerunda.fileprovider\", #6] -> #8",
      "GetStatic #1 EXTRA_STREAM Ljava/lang/String; -> \"android.intent.extra.STREAM\"",
      "Call #2 putExtra (Ljava/lang/String;Landroid/os/Parcelable;)Landroid/content/Intent; "
      "[\"android.intent.extra.STREAM\", #8] -> #9",
      "GetStatic #1 FLAG_GRANT_READ_URI_PERMISSION I -> 1",
      "Call #2 addFlags (I)Landroid/content/Intent; [1] -> #10",
      "GetStatic #1 EXTRA_TEXT Ljava/lang/String; -> \"android.intent.extra.TEXT\"",
      "Call #2 putExtra (Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent; "
      "[\"android.intent.extra.TEXT\", \"Zerunda حملها من هنا: https://store/z\"] -> #11",
      "Call #2 setType (Ljava/lang/String;)Landroid/content/Intent; [\"image/png\"] -> #12",
      "CallStatic #1 createChooser "
      "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent; "
      "[#2, \"Share your new score\"] -> #13",
      "Call #4 startActivity (Landroid/content/Intent;)V [#13] -> void",
  };
  EXPECT_EQ(Java.Calls(), expected);
  EXPECT_EQ(Java.Held(), 0u) << "every object is let go once the chooser is started";
}

// Whichever call throws, the request stops there, says why, and lets go of what it holds.
class FailingCallTest : public AndroidShareBridgeTest,
                        public ::testing::WithParamInterface<std::size_t> {};

TEST_P(FailingCallTest, EndsTheRequestAtThatCall) {
  Java.FailAt(GetParam());
  Result<ShareOutcome> shared = Share();
  ASSERT_FALSE(shared.Ok());
  EXPECT_NE(shared.ErrorMessage().find("share failed: java.lang.IllegalStateException"),
            std::string::npos)
      << shared.ErrorMessage();
  // The index starts at 0 and the throwing call is recorded as well: a failure at call 4 leaves 5
  // entries.
  EXPECT_EQ(Java.Calls().size(), GetParam() + 1) << "no call after the one that threw";
  EXPECT_EQ(Java.Held(), 0u);
  EXPECT_EQ(Java.Releases(), 1);
}

// The expected list above has 18 calls, so 0 to 17 fails each of them once. If the bridge gains a
// call, the end must grow with it, or the last one is no longer tried.
INSTANTIATE_TEST_SUITE_P(EveryCall, FailingCallTest, ::testing::Range<std::size_t>(0, 18));

}  // namespace
}  // namespace zr
