#pragma once
// Calls into the Java runtime of a phone, the few a share needs: find a class, make an
// object, read a static field, call a method. Methods and fields are named with their JNI
// type signatures ("(Ljava/lang/String;)Landroid/content/Intent;"), so every call says exactly
// which overload it means.
//
// Objects are handles the bridge hands out; they stay valid until ReleaseAll. A Java string
// travels as a UTF-8 std::string (in both directions), an int as std::int32_t. A call whose
// Java side throws returns an error naming the exception; nothing is left pending.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Result.h"

namespace zr {

struct JavaObject {
  std::uint32_t Handle = 0;  // 0: null
  friend constexpr bool operator==(JavaObject, JavaObject) = default;
};

// What a call returns: nothing (void), an object, a string or an int.
using JavaValue = std::variant<std::monostate, JavaObject, std::string, std::int32_t>;

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // A class by its dotted name ("android.content.Intent").
  virtual Result<JavaObject> FindClass(std::string_view name) = 0;
  // The running activity.
  virtual Result<JavaObject> Activity() = 0;
  virtual Result<JavaObject> New(JavaObject java_class, std::string_view signature,
                                 std::span<const JavaValue> args) = 0;
  // type: the field's JNI type ("Ljava/lang/String;", "I").
  virtual Result<JavaValue> GetStatic(JavaObject java_class, std::string_view field,
                                      std::string_view type) = 0;
  virtual Result<JavaValue> CallStatic(JavaObject java_class, std::string_view method,
                                       std::string_view signature,
                                       std::span<const JavaValue> args) = 0;
  virtual Result<JavaValue> Call(JavaObject target, std::string_view method,
                                 std::string_view signature, std::span<const JavaValue> args) = 0;
  // Lets go of every object handed out so far (the activity is not the bridge's to drop).
  virtual void ReleaseAll() = 0;
};

}  // namespace zr
