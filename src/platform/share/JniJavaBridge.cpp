/*
 * Carries calls from C++ to Java by name and signature, and keeps the resulting references in
 * tables. A call turns its handle into a reference with Get, looks up the member, converts the
 * arguments with Arguments, makes the JNI call and hands the raw result to Returned, which checks
 * for an exception and converts back. Objects enter Refs through Keep, and strings made for
 * arguments enter Temporaries; ReleaseAll empties both. JNI allows few calls while an exception is
 * pending, so Thrown must follow each step that can throw, before the next one.
 */
#include "platform/share/JniJavaBridge.h"

#include <algorithm>

#include "platform/text/Utf16.h"

namespace zr {
namespace {

// The parameter types of a method signature, and its return type.
struct Signature {
  // Both fields are views into the parsed text, so that text must outlive this struct.
  std::vector<std::string_view> Parameters;
  std::string_view Returned;
};

// Splits a signature into its types, or gives nothing when it is malformed.
// "(ILjava/lang/String;)V" has 22 characters: "I" ends at 2, the class type ends at 20 where ')'
// stands, and "V" ends at 22, the size. Array types are not accepted. A result has a return type
// of at least one character, so callers may read its front.
std::optional<Signature> ParseSignature(std::string_view text) {
  if (text.empty() || text.front() != '(') return std::nullopt;
  Signature parsed;
  std::size_t at = 1;
  auto one_type = [&](std::size_t from) -> std::size_t {  // the end of the type at `from`, or 0
    if (from >= text.size()) return 0;
    if (text[from] == 'L') {
      const std::size_t end = text.find(';', from);
      return end == std::string_view::npos ? 0 : end + 1;
    }
    // V passes as a parameter type here too; Arguments turns it down later.
    return std::string_view("ZBCSIJFDV").find(text[from]) == std::string_view::npos ? 0 : from + 1;
  };
  while (at < text.size() && text[at] != ')') {
    const std::size_t end = one_type(at);
    if (end == 0) return std::nullopt;
    parsed.Parameters.push_back(text.substr(at, end - at));
    at = end;
  }
  if (at >= text.size()) return std::nullopt;
  const std::size_t end = one_type(at + 1);
  // This catches a missing or bad return type, where end is 0, and also extra text after it, as in
  // "()VX".
  if (end != text.size()) return std::nullopt;
  parsed.Returned = text.substr(at + 1);
  return parsed;
}

// JNI's FindClass wants slashes: "android.content.Intent" becomes "android/content/Intent".
std::string Slashed(std::string_view dotted) {
  std::string name(dotted);
  std::replace(name.begin(), name.end(), '.', '/');
  return name;
}

}  // namespace

JniJavaBridge::JniJavaBridge(JNIEnv* env, jobject activity) : Env(env) {
  // The reference passed in may be a local one, which ends when its native call returns; the
  // global one lasts until the destructor.
  if (activity) ActivityRef = Env->NewGlobalRef(activity);
}

JniJavaBridge::~JniJavaBridge() {
  ReleaseAll();
  if (ActivityRef) Env->DeleteGlobalRef(ActivityRef);
}

// Handles count from 1 so that 0 can mean null: handle 3 is Refs[2]. A handle beyond the table
// gives null as well.
jobject JniJavaBridge::Get(JavaObject object) const {
  if (object.Handle == 0 || object.Handle > Refs.size()) return nullptr;
  return Refs[object.Handle - 1];
}

// Takes over the local reference: ReleaseAll deletes it, so the caller must not. A null reference
// takes no slot and becomes handle 0.
JavaObject JniJavaBridge::Keep(jobject local) {
  if (!local) return {};
  Refs.push_back(local);
  return {static_cast<std::uint32_t>(Refs.size())};
}

void JniJavaBridge::ReleaseAll() {
  for (jobject ref : Refs)
    if (ref) Env->DeleteLocalRef(ref);
  // Numbering starts again at 1 after this, so an old handle may come to name a different object.
  Refs.clear();
  for (jobject ref : Temporaries) Env->DeleteLocalRef(ref);
  Temporaries.clear();
}

std::string JniJavaBridge::FromJava(jstring text) {
  if (!text) return {};
  const jsize length = Env->GetStringLength(text);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  // The region is copied into our own buffer, so there are no string characters to give back to
  // Java.
  Env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return Utf16ToUtf8(units);
}

std::optional<Error> JniJavaBridge::Thrown() {
  if (!Env->ExceptionCheck()) return std::nullopt;
  jthrowable thrown = Env->ExceptionOccurred();
  // Cleared before the calls below, which may not run with an exception pending; the local
  // reference in thrown keeps the object reachable.
  Env->ExceptionClear();
  std::string text = "a Java exception";
  jclass type = Env->GetObjectClass(thrown);
  jmethodID to_string = Env->GetMethodID(type, "toString", "()Ljava/lang/String;");
  if (to_string) {
    auto description = static_cast<jstring>(Env->CallObjectMethod(thrown, to_string));
    // toString may itself throw or return null; the general text then stays.
    if (!Env->ExceptionCheck() && description) text = FromJava(description);
    if (description) Env->DeleteLocalRef(description);
  }
  // Clears what the lookup or toString may have thrown, so that describing one exception does not
  // leave another behind.
  Env->ExceptionClear();
  Env->DeleteLocalRef(type);
  Env->DeleteLocalRef(thrown);
  return Error{text};
}

// Converts and checks the arguments one by one against the signature. JNI does not check them
// itself, so a wrong count or kind has to end here as an error.
Result<std::vector<jvalue>> JniJavaBridge::Arguments(std::string_view signature,
                                                     std::span<const JavaValue> args) {
  std::optional<Signature> parsed = ParseSignature(signature);
  if (!parsed) return Error{"not a method signature: " + std::string(signature)};
  if (parsed->Parameters.size() != args.size())
    return Error{std::to_string(args.size()) + " arguments for " + std::string(signature)};
  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view type = parsed->Parameters[i];
    const JavaValue& arg = args[i];
    if (type == "I" || type == "Z") {
      const auto* number = std::get_if<std::int32_t>(&arg);
      if (!number)
        return Error{"argument " + std::to_string(i) + " of " + std::string(signature) +
                     " is no int"};
      if (type == "I")
        values[i].i = *number;
      else
        values[i].z = *number != 0 ? JNI_TRUE : JNI_FALSE;
    } else if (type.front() == 'L') {
      if (const auto* text = std::get_if<std::string>(&arg)) {
        // NewString takes UTF-16. NewStringUTF would expect Java's modified UTF-8, which differs
        // from plain UTF-8 for characters beyond U+FFFF.
        const std::u16string units = Utf8ToUtf16(*text);
        jstring made = Env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                      static_cast<jsize>(units.size()));
        if (std::optional<Error> thrown = Thrown()) return *thrown;
        // The returned values hold the bare reference, so the string must live on past this
        // method, through the call that uses it.
        Temporaries.push_back(made);
        values[i].l = made;
      } else if (const auto* object = std::get_if<JavaObject>(&arg)) {
        // Handle 0 goes to Java as null, which is allowed for an argument, unlike for the target
        // of a call.
        values[i].l = Get(*object);
      } else {
        return Error{"argument " + std::to_string(i) + " of " + std::string(signature) +
                     " is no object"};
      }
    } else {
      return Error{"argument type " + std::string(type) + " is not supported"};
    }
  }
  return values;
}

// Shared end of GetStatic, CallStatic and Call. The exception comes first, because a result means
// nothing when Java has thrown.
Result<JavaValue> JniJavaBridge::Returned(char type, std::string_view return_type, jvalue value) {
  if (std::optional<Error> thrown = Thrown()) {
    if (type == 'L' && value.l) Env->DeleteLocalRef(value.l);
    return *thrown;
  }
  switch (type) {
    case 'V':
      return JavaValue{};
    case 'I':
      return JavaValue{static_cast<std::int32_t>(value.i)};
    case 'Z':
      return JavaValue{static_cast<std::int32_t>(value.z ? 1 : 0)};
    case 'L':
      if (return_type == "Ljava/lang/String;") {
        std::string text = FromJava(static_cast<jstring>(value.l));
        // The text is already copied, so the reference can go at once and takes no handle. A null
        // Java string comes back as an empty one.
        if (value.l) Env->DeleteLocalRef(value.l);
        return JavaValue{std::move(text)};
      }
      return JavaValue{Keep(value.l)};
    default:
      return Error{"return type " + std::string(return_type) + " is not supported"};
  }
}

Result<JavaObject> JniJavaBridge::FindClass(std::string_view name) {
  jclass found = Env->FindClass(Slashed(name).c_str());
  if (std::optional<Error> thrown = Thrown()) return *thrown;
  if (!found) return Error{"no class " + std::string(name)};
  return Keep(found);
}

Result<JavaObject> JniJavaBridge::Activity() {
  if (!ActivityRef) return Error{"no activity"};
  // A fresh local reference each time: ReleaseAll deletes that one, and the global one stays
  // usable for the next request.
  return Keep(Env->NewLocalRef(ActivityRef));
}

Result<JavaObject> JniJavaBridge::New(JavaObject java_class, std::string_view signature,
                                      std::span<const JavaValue> args) {
  auto type = static_cast<jclass>(Get(java_class));
  if (!type) return Error{"no class to make an object of"};
  // JNI looks constructors up under the name "<init>", with a signature that returns V, such as
  // "()V".
  jmethodID constructor = Env->GetMethodID(type, "<init>", std::string(signature).c_str());
  if (std::optional<Error> thrown = Thrown()) return *thrown;
  Result<std::vector<jvalue>> values = Arguments(signature, args);
  if (!values) return Error{values.ErrorMessage()};
  jobject made = Env->NewObjectA(type, constructor, values.Value().data());
  if (std::optional<Error> thrown = Thrown()) return *thrown;
  return Keep(made);
}

Result<JavaValue> JniJavaBridge::GetStatic(JavaObject java_class, std::string_view field,
                                           std::string_view type) {
  auto owner = static_cast<jclass>(Get(java_class));
  if (!owner) return Error{"no class to read " + std::string(field) + " of"};
  jfieldID id = Env->GetStaticFieldID(owner, std::string(field).c_str(), std::string(type).c_str());
  // A field that does not exist leaves an exception and a null id, which must not reach the reads
  // below.
  if (std::optional<Error> thrown = Thrown()) return *thrown;
  jvalue value{};
  if (type == "I")
    value.i = Env->GetStaticIntField(owner, id);
  else if (!type.empty() && type.front() == 'L')
    value.l = Env->GetStaticObjectField(owner, id);
  else
    return Error{"field type " + std::string(type) + " is not supported"};
  return Returned(type.front(), type, value);
}

Result<JavaValue> JniJavaBridge::CallStatic(JavaObject java_class, std::string_view method,
                                            std::string_view signature,
                                            std::span<const JavaValue> args) {
  auto owner = static_cast<jclass>(Get(java_class));
  if (!owner) return Error{"no class to call " + std::string(method) + " on"};
  std::optional<Signature> parsed = ParseSignature(signature);
  if (!parsed) return Error{"not a method signature: " + std::string(signature)};
  jmethodID id =
      Env->GetStaticMethodID(owner, std::string(method).c_str(), std::string(signature).c_str());
  if (std::optional<Error> thrown = Thrown()) return *thrown;
  Result<std::vector<jvalue>> values = Arguments(signature, args);
  if (!values) return Error{values.ErrorMessage()};
  const jvalue* list = values.Value().data();
  jvalue result{};
  // JNI has a separate call for each return type, so the signature decides which one runs. With an
  // unsupported type the Java method is not called at all.
  switch (parsed->Returned.front()) {
    case 'V':
      Env->CallStaticVoidMethodA(owner, id, list);
      break;
    case 'I':
      result.i = Env->CallStaticIntMethodA(owner, id, list);
      break;
    case 'Z':
      result.z = Env->CallStaticBooleanMethodA(owner, id, list);
      break;
    case 'L':
      result.l = Env->CallStaticObjectMethodA(owner, id, list);
      break;
    default:
      return Error{"return type " + std::string(parsed->Returned) + " is not supported"};
  }
  return Returned(parsed->Returned.front(), parsed->Returned, result);
}

Result<JavaValue> JniJavaBridge::Call(JavaObject target, std::string_view method,
                                      std::string_view signature, std::span<const JavaValue> args) {
  jobject object = Get(target);
  if (!object) return Error{"no object to call " + std::string(method) + " on"};
  std::optional<Signature> parsed = ParseSignature(signature);
  if (!parsed) return Error{"not a method signature: " + std::string(signature)};
  jclass type = Env->GetObjectClass(object);
  jmethodID id =
      Env->GetMethodID(type, std::string(method).c_str(), std::string(signature).c_str());
  // Deleting a local reference is allowed while an exception is pending; done here, it covers the
  // failed lookup too. The object keeps its class loaded, so id stays valid.
  Env->DeleteLocalRef(type);
  if (std::optional<Error> thrown = Thrown()) return *thrown;
  Result<std::vector<jvalue>> values = Arguments(signature, args);
  if (!values) return Error{values.ErrorMessage()};
  const jvalue* list = values.Value().data();
  jvalue result{};
  switch (parsed->Returned.front()) {
    case 'V':
      Env->CallVoidMethodA(object, id, list);
      break;
    case 'I':
      result.i = Env->CallIntMethodA(object, id, list);
      break;
    case 'Z':
      result.z = Env->CallBooleanMethodA(object, id, list);
      break;
    case 'L':
      result.l = Env->CallObjectMethodA(object, id, list);
      break;
    default:
      return Error{"return type " + std::string(parsed->Returned) + " is not supported"};
  }
  return Returned(parsed->Returned.front(), parsed->Returned, result);
}

}  // namespace zr
