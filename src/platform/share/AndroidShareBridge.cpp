/*
 * Builds and starts an Android share chooser through a chain of Java calls that ends in one
 * result. StartChooser writes the calls in a straight line and checks nothing in between: Steps
 * wraps the bridge and records the first fault, and from then on a step returns an empty value
 * without touching Java. The fault is looked at once, at the end of StartChooser, and Share puts
 * "share failed: " before it.
 */
#include "platform/share/AndroidShareBridge.h"

#include <initializer_list>
#include <vector>

namespace zr {
namespace {

constexpr std::string_view kString = "Ljava/lang/String;";
constexpr std::string_view kIntentResult = "Landroid/content/Intent;";

// The steps of one request. Every step needs the values of the ones before, so the first
// failure ends the request and the later steps do nothing. Every object is let go at the end.
class Steps {
 public:
  explicit Steps(JavaBridge& java) : Java(java) {}
  // Runs on each way out of StartChooser, so no handle may be kept from one request to the next.
  // The returned status has its own copy of the fault text by then.
  ~Steps() { Java.ReleaseAll(); }
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;

  // The text is also the flag, so a fault needs a message that is not empty.
  bool Failed() const { return !Fault.empty(); }
  const std::string& FaultText() const { return Fault; }

  JavaObject Class(std::string_view name) {
    if (Failed()) return {};
    return Object(Java.FindClass(name), name);
  }
  JavaObject Activity() {
    if (Failed()) return {};
    return Object(Java.Activity(), "the activity");
  }
  JavaObject New(JavaObject java_class, std::string_view signature,
                 std::initializer_list<JavaValue> args) {
    if (Failed()) return {};
    std::vector<JavaValue> list(args);
    return Object(Java.New(java_class, signature, list), "a new object");
  }
  JavaValue Static(JavaObject java_class, std::string_view field, std::string_view type) {
    if (Failed()) return {};
    return Value(Java.GetStatic(java_class, field, type));
  }
  JavaValue CallStatic(JavaObject java_class, std::string_view method, std::string_view signature,
                       std::initializer_list<JavaValue> args) {
    if (Failed()) return {};
    std::vector<JavaValue> list(args);
    return Value(Java.CallStatic(java_class, method, signature, list));
  }
  JavaValue Call(JavaObject target, std::string_view method, std::string_view signature,
                 std::initializer_list<JavaValue> args) {
    if (Failed()) return {};
    std::vector<JavaValue> list(args);
    return Value(Java.Call(target, method, signature, list));
  }
  // An object that a step returned: a null one ends the request too.
  JavaObject AsObject(const JavaValue& value, std::string_view what) {
    if (Failed()) return {};
    // get_if gives null when the value holds something else, such as nothing (void) or a string;
    // that and handle 0 are both faults here.
    const JavaObject* object = std::get_if<JavaObject>(&value);
    if (!object || object->Handle == 0) {
      Fault = std::string(what) + " gave no object";
      return {};
    }
    return *object;
  }

 private:
  // An error keeps the bridge's own message. A success with handle 0 becomes a fault made from
  // what, such as "the activity is null".
  JavaObject Object(Result<JavaObject> result, std::string_view what) {
    if (!result) {
      Fault = result.ErrorMessage();
      return {};
    }
    if (result.Value().Handle == 0) Fault = std::string(what) + " is null";
    return result.Value();
  }
  // Unlike Object, this lets a null object pass without a fault; where the object is needed, the
  // value goes through AsObject next.
  JavaValue Value(Result<JavaValue> result) {
    if (!result) {
      Fault = result.ErrorMessage();
      return {};
    }
    return std::move(result).Value();
  }

  JavaBridge& Java;
  std::string Fault;
};

}  // namespace

Result<ShareOutcome> AndroidShareBridge::Share(const ShareRequest& request) {
  Status started = StartChooser(request);
  if (!started) return Error{"share failed: " + started.ErrorMessage()};
  return ShareOutcome{};
}

Status AndroidShareBridge::StartChooser(const ShareRequest& request) {
  Steps java(Java);
  const std::string intent_setter = "(Ljava/lang/String;)" + std::string(kIntentResult);

  JavaObject intent_class = java.Class("android.content.Intent");
  JavaObject intent = java.New(intent_class, "()V", {});
  JavaValue action = java.Static(intent_class, "ACTION_SEND", kString);
  // The setters return the intent itself, so their results are dropped here and below; a failure
  // still stays recorded in Steps.
  java.Call(intent, "setAction", intent_setter, {action});

  // The file provider needs a context before the address exists: the activity comes first.
  JavaObject activity = java.Activity();
  JavaObject file =
      java.New(java.Class("java.io.File"), "(Ljava/lang/String;)V", {request.PicturePath});
  // getUriForFile throws when the file lies outside the folders the provider serves. The bridge
  // returns that as an error, and the steps below are skipped.
  JavaObject address = java.AsObject(
      java.CallStatic(
          java.Class("androidx.core.content.FileProvider"), "getUriForFile",
          "(Landroid/content/Context;Ljava/lang/String;Ljava/io/File;)Landroid/net/Uri;",
          {activity, Authority, file}),
      "getUriForFile");
  JavaValue stream = java.Static(intent_class, "EXTRA_STREAM", kString);
  // The signature picks the Parcelable overload of putExtra; the extra text below uses the String
  // one.
  java.Call(intent, "putExtra",
            "(Ljava/lang/String;Landroid/os/Parcelable;)" + std::string(kIntentResult),
            {stream, address});
  // The chooser takes the read grant over from the intent it wraps, so the flag must be on the
  // intent before createChooser.
  JavaValue grant = java.Static(intent_class, "FLAG_GRANT_READ_URI_PERMISSION", "I");
  java.Call(intent, "addFlags", "(I)" + std::string(kIntentResult), {grant});

  JavaValue extra_text = java.Static(intent_class, "EXTRA_TEXT", kString);
  java.Call(intent, "putExtra",
            "(Ljava/lang/String;Ljava/lang/String;)" + std::string(kIntentResult),
            {extra_text, request.Text});
  java.Call(intent, "setType", intent_setter, {std::string(kPictureType)});

  // The title's parameter is a CharSequence, which a Java String is, so a plain text argument
  // fits.
  JavaObject chooser =
      java.AsObject(java.CallStatic(intent_class, "createChooser",
                                    "(Landroid/content/Intent;Ljava/lang/CharSequence;)" +
                                        std::string(kIntentResult),
                                    {intent, request.Title}),
                    "createChooser");
  java.Call(activity, "startActivity", "(Landroid/content/Intent;)V", {chooser});
  if (java.Failed()) return Error{java.FaultText()};
  return Success();
}

}  // namespace zr
