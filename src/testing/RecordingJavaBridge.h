#pragma once
// A Java bridge for tests: writes down every call, one line each, and answers with made-up
// objects. Lines read
//   FindClass android.content.Intent -> #1
//   New #1 ()V -> #2
//   GetStatic #1 ACTION_SEND Ljava/lang/String; -> "ACTION_SEND"
//   Call #2 setAction (Ljava/lang/String;)Landroid/content/Intent; ["ACTION_SEND"] -> #3
// A static string field answers its own name unless told otherwise, an int field 0; a method
// answers a new object, "" or 0 by its return type. One call can be made to fail.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/share/JavaBridge.h"

namespace zr {

class RecordingJavaBridge : public JavaBridge {
 public:
  Result<JavaObject> FindClass(std::string_view name) override;
  Result<JavaObject> Activity() override;
  Result<JavaObject> New(JavaObject java_class, std::string_view signature,
                         std::span<const JavaValue> args) override;
  Result<JavaValue> GetStatic(JavaObject java_class, std::string_view field,
                              std::string_view type) override;
  Result<JavaValue> CallStatic(JavaObject java_class, std::string_view method,
                               std::string_view signature,
                               std::span<const JavaValue> args) override;
  Result<JavaValue> Call(JavaObject target, std::string_view method, std::string_view signature,
                         std::span<const JavaValue> args) override;
  void ReleaseAll() override;

  void SetStatic(std::string field, JavaValue value) {
    Statics[std::move(field)] = std::move(value);
  }
  // Call number `index` (from 0) fails with a Java exception; it is still written down.
  void FailAt(std::size_t index) { FailingCall = index; }

  const std::vector<std::string>& Calls() const { return Lines; }
  // Objects handed out and not yet let go.
  std::size_t Held() const { return Live; }
  int Releases() const { return ReleaseCount; }

  static std::string Describe(const JavaValue& value);

 private:
  Result<JavaValue> Answer(std::string line, std::string_view signature);
  Result<JavaValue> Record(std::string line, JavaValue answer);
  JavaObject Fresh();
  static std::string Arguments(std::span<const JavaValue> args);

  std::vector<std::string> Lines;
  std::map<std::string, JavaValue, std::less<>> Statics;
  std::optional<std::size_t> FailingCall;
  std::uint32_t NextHandle = 1;
  std::size_t Live = 0;
  int ReleaseCount = 0;
};

}  // namespace zr
