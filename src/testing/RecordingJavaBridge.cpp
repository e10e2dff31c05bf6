/*
 * Turns each bridge call into a line of text and a made-up answer. The public calls build the line
 * and pass it to Record, which appends the outcome or the scripted failure; method calls go
 * through Answer first, which picks the answer from the return type. New objects are numbered in
 * two steps: the line is written with NextHandle as it stands, and Fresh takes that number only
 * once Record has succeeded. A refused call therefore uses up no handle and adds nothing to the
 * count of live objects.
 */
#include "testing/RecordingJavaBridge.h"

namespace zr {

std::string RecordingJavaBridge::Describe(const JavaValue& value) {
  // Handles are given out from 1, which leaves 0 to stand for null.
  if (const auto* object = std::get_if<JavaObject>(&value))
    return object->Handle ? "#" + std::to_string(object->Handle) : std::string("null");
  if (const auto* text = std::get_if<std::string>(&value)) return "\"" + *text + "\"";
  if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
  return "void";
}

std::string RecordingJavaBridge::Arguments(std::span<const JavaValue> args) {
  std::string out = "[";
  // A handle 2, the text a and the number 5 give [#2, "a", 5]; no arguments give [].
  for (std::size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + Describe(args[i]);
  return out + "]";
}

JavaObject RecordingJavaBridge::Fresh() {
  ++Live;
  return {NextHandle++};
}

Result<JavaValue> RecordingJavaBridge::Record(std::string line, JavaValue answer) {
  // The number of lines already written is the index of this call. After FailAt(2), the third call
  // fails: its line ends in "-> throws" and the error says "call 2 refused".
  const bool fails = FailingCall && *FailingCall == Lines.size();
  if (fails) {
    Lines.push_back(std::move(line) + " -> throws");
    return Error{"java.lang.IllegalStateException: call " + std::to_string(Lines.size() - 1) +
                 " refused"};
  }
  Lines.push_back(std::move(line) + " -> " + Describe(answer));
  return answer;
}

Result<JavaValue> RecordingJavaBridge::Answer(std::string line, std::string_view signature) {
  // What follows the closing parenthesis is the return type: "(I)V" gives "V", which leaves the
  // answer at its default value. A type other than String, int or void is answered with an object.
  const std::string_view returned = signature.substr(signature.find(')') + 1);
  JavaValue answer;
  if (returned == "Ljava/lang/String;")
    answer = std::string();
  else if (returned == "I")
    answer = std::int32_t{0};
  else if (returned != "V")
    answer = JavaObject{NextHandle};
  Result<JavaValue> result = Record(std::move(line), answer);
  // Must follow Record directly, so that the handle counted here is the one just written and
  // returned.
  if (result && std::holds_alternative<JavaObject>(answer)) Fresh();
  return result;
}

Result<JavaObject> RecordingJavaBridge::FindClass(std::string_view name) {
  Result<JavaValue> result = Record("FindClass " + std::string(name), JavaObject{NextHandle});
  if (!result) return Error{result.ErrorMessage()};
  return Fresh();
}

Result<JavaObject> RecordingJavaBridge::Activity() {
  Result<JavaValue> result = Record("Activity", JavaObject{NextHandle});
  if (!result) return Error{result.ErrorMessage()};
  return Fresh();
}

Result<JavaObject> RecordingJavaBridge::New(JavaObject java_class, std::string_view signature,
                                            std::span<const JavaValue> args) {
  // Empty arguments are left out of the line here, while Call and CallStatic write them as [].
  Result<JavaValue> result = Record("New " + Describe(java_class) + " " + std::string(signature) +
                                        (args.empty() ? "" : " " + Arguments(args)),
                                    JavaObject{NextHandle});
  if (!result) return Error{result.ErrorMessage()};
  return Fresh();
}

Result<JavaValue> RecordingJavaBridge::GetStatic(JavaObject java_class, std::string_view field,
                                                 std::string_view type) {
  JavaValue answer;
  // A value from SetStatic wins whatever `type` says, and is not counted in Live even when it is
  // an object.
  if (auto set = Statics.find(field); set != Statics.end())
    answer = set->second;
  else if (type == "I")
    answer = std::int32_t{0};
  else
    answer = std::string(field);
  return Record(
      "GetStatic " + Describe(java_class) + " " + std::string(field) + " " + std::string(type),
      answer);
}

Result<JavaValue> RecordingJavaBridge::CallStatic(JavaObject java_class, std::string_view method,
                                                  std::string_view signature,
                                                  std::span<const JavaValue> args) {
  return Answer("CallStatic " + Describe(java_class) + " " + std::string(method) + " " +
                    std::string(signature) + " " + Arguments(args),
                signature);
}

Result<JavaValue> RecordingJavaBridge::Call(JavaObject target, std::string_view method,
                                            std::string_view signature,
                                            std::span<const JavaValue> args) {
  return Answer("Call " + Describe(target) + " " + std::string(method) + " " +
                    std::string(signature) + " " + Arguments(args),
                signature);
}

void RecordingJavaBridge::ReleaseAll() {
  // NextHandle is not reset, so objects made after a release never share a number with earlier
  // ones.
  Live = 0;
  ++ReleaseCount;
}

}  // namespace zr
