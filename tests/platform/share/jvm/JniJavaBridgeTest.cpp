// The JNI bridge in a real JVM, against small stand-ins for the Android classes a share uses
// (tests/platform/share/jvm/android...): the whole share request runs as on a phone.
#include <gtest/gtest.h>

#include <string>

#include "platform/share/AndroidShareBridge.h"
#include "platform/share/JniJavaBridge.h"

namespace zr {
namespace {

// Starts the JVM on the first call and returns the same environment afterwards, because JNI does
// not support a second JVM in one process. A failed start is remembered as null too and is not
// tried again. A JNIEnv is valid just on the thread it was made for, so the tests have to stay on
// the thread of the first call.
JNIEnv* Java() {
  static JNIEnv* env = [] {
    static std::string class_path = std::string("-Djava.class.path=") + ZR_JAVA_STANDINS;
    // With -Xrs the JVM leaves signals such as SIGINT and SIGTERM to the process, so the test
    // program can still be interrupted as usual.
    JavaVMOption options[] = {{class_path.data(), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    JavaVM* vm = nullptr;
    JNIEnv* made = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &args) != JNI_OK)
      return static_cast<JNIEnv*>(nullptr);
    return made;
  }();
  return env;
}

// Gives each test a new activity and a new bridge inside the one shared JVM. Static Java fields,
// such as the "started" that Started() reads, live as long as that JVM and so carry over from test
// to test.
class JniJavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Env = Java();
    if (!Env) GTEST_SKIP() << "no JVM could be started";
    jclass activity_class = Env->FindClass("android/app/Activity");
    ASSERT_NE(activity_class, nullptr);
    jmethodID make = Env->GetMethodID(activity_class, "<init>", "(Ljava/lang/String;)V");
    // The activity's files folder. A picture below it can become a content address, while one
    // outside, such as /tmp/elsewhere.png, makes the share fail.
    jstring folder = Env->NewStringUTF("/data/user/0/org.zerunda/files");
    jobject activity = Env->NewObject(activity_class, make, folder);
    Bridge.emplace(Env, activity);
    // The bridge is used long after this local reference is gone, so it must hold a reference of
    // its own to the activity.
    Env->DeleteLocalRef(activity);
    Env->DeleteLocalRef(folder);
    Env->DeleteLocalRef(activity_class);
  }
  // What the stand-in activity was asked to start, as the stand-in intent describes itself.
  std::string Started() {
    // The bridge takes class names with dots, whereas the raw JNI call in SetUp needs slashes.
    Result<JavaObject> activity = Bridge->FindClass("android.app.Activity");
    Result<JavaValue> started =
        Bridge->GetStatic(activity.Value(), "started", "Landroid/content/Intent;");
    const JavaObject* intent = std::get_if<JavaObject>(&started.Value());
    // A null Java reference arrives as a JavaObject with handle 0, which here means that nothing
    // was started.
    if (!intent || intent->Handle == 0) return "nothing";
    Result<JavaValue> text = Bridge->Call(*intent, "toString", "()Ljava/lang/String;", {});
    return std::get<std::string>(text.Value());
  }

  JNIEnv* Env = nullptr;
  // Optional because it needs the environment and the activity, which exist only once SetUp has
  // run.
  std::optional<JniJavaBridge> Bridge;
};

TEST_F(JniJavaBridgeTest, StartsAChooserForThePictureAsAContentAddressAndTheText) {
  AndroidShareBridge share(*Bridge, "org.zerunda.fileprovider");
  Result<ShareOutcome> shared =
      share.Share({"/data/user/0/org.zerunda/files/screenshot.png",
                   "Zerunda حملها من هنا: https://store/z", "Share your new score"});
  ASSERT_TRUE(shared.Ok()) << shared.ErrorMessage();
  // The outer intent is the chooser and carries the SEND intent as an extra. In the inner one,
  // flags=1 is the read permission for the content address.
  EXPECT_EQ(Started(),
            "Intent{action=android.intent.action.CHOOSER type=null flags=0 extras={"
            "android.intent.extra.INTENT=Intent{action=android.intent.action.SEND type=image/png "
            "flags=1 extras={"
            "android.intent.extra.STREAM=content://org.zerunda.fileprovider/files/screenshot.png, "
            "android.intent.extra.TEXT=Zerunda حملها من هنا: https://store/z}}, "
            "android.intent.extra.TITLE=Share your new score}}");
  EXPECT_FALSE(Env->ExceptionCheck());
}

TEST_F(JniJavaBridgeTest, AThrowingCallIsAnErrorAndLeavesNothingPending) {
  AndroidShareBridge share(*Bridge, "org.zerunda.fileprovider");
  Result<ShareOutcome> shared = share.Share({"/tmp/elsewhere.png", "text", "title"});
  ASSERT_FALSE(shared.Ok());
  EXPECT_EQ(shared.ErrorMessage(),
            "share failed: java.lang.IllegalArgumentException: Failed to find configured root that "
            "contains "
            "/tmp/elsewhere.png");
  // Most JNI calls are not allowed while a Java exception is pending, so the bridge must clear it
  // when it turns it into an error. The lookups that follow rely on that.
  EXPECT_FALSE(Env->ExceptionCheck());
  Result<JavaObject> missing = Bridge->FindClass("android.content.NoSuchThing");
  ASSERT_FALSE(missing.Ok());
  EXPECT_NE(missing.ErrorMessage().find("NoClassDefFoundError"), std::string::npos)
      << missing.ErrorMessage();
  Result<JavaObject> intent_class = Bridge->FindClass("android.content.Intent");
  Result<JavaValue> no_field =
      Bridge->GetStatic(intent_class.Value(), "EXTRA_NONE", "Ljava/lang/String;");
  ASSERT_FALSE(no_field.Ok());
  EXPECT_NE(no_field.ErrorMessage().find("NoSuchFieldError"), std::string::npos)
      << no_field.ErrorMessage();
  EXPECT_FALSE(Env->ExceptionCheck());
}

TEST_F(JniJavaBridgeTest, ArgumentsMustMatchTheSignature) {
  Result<JavaObject> intent_class = Bridge->FindClass("android.content.Intent");
  Result<JavaObject> intent = Bridge->New(intent_class.Value(), "()V", {});
  ASSERT_TRUE(intent.Ok());
  // An integer where the signature asks for a String. JNI does not check argument types itself,
  // and a wrong one could bring down the whole JVM, so the bridge has to refuse it first. Its
  // message counts arguments from 0.
  const JavaValue number[] = {std::int32_t{3}};
  Result<JavaValue> wrong = Bridge->Call(intent.Value(), "setType",
                                         "(Ljava/lang/String;)Landroid/content/Intent;", number);
  ASSERT_FALSE(wrong.Ok());
  EXPECT_EQ(wrong.ErrorMessage(),
            "argument 0 of (Ljava/lang/String;)Landroid/content/Intent; is no object");
  Result<JavaValue> too_few =
      Bridge->Call(intent.Value(), "setType", "(Ljava/lang/String;)Landroid/content/Intent;", {});
  ASSERT_FALSE(too_few.Ok());
  // Afterwards the old handle refers to nothing; using it must give an error and not reach Java.
  Bridge->ReleaseAll();
  EXPECT_FALSE(Bridge->Call(intent.Value(), "toString", "()Ljava/lang/String;", {}).Ok())
      << "let go of";
}

}  // namespace
}  // namespace zr
