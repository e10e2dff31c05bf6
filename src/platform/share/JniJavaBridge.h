#pragma once
// The Java bridge over JNI, for a phone (and for tests in a desktop JVM). Every call checks for
// a pending exception, clears it and returns it as an error ("java.lang.X: message").
// Objects are local references kept in a table until ReleaseAll; main thread only, on the
// thread the environment belongs to.

#include <jni.h>

#include <optional>
#include <vector>

#include "platform/share/JavaBridge.h"

namespace zr {

class JniJavaBridge : public JavaBridge {
 public:
  // activity: the running activity (a global reference is kept).
  JniJavaBridge(JNIEnv* env, jobject activity);
  ~JniJavaBridge() override;
  JniJavaBridge(const JniJavaBridge&) = delete;
  JniJavaBridge& operator=(const JniJavaBridge&) = delete;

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

  // The object behind a handle (tests read the Java side through it); null for none.
  jobject Get(JavaObject object) const;

 private:
  JavaObject Keep(jobject local);
  // The pending exception as an error, cleared; empty when none is pending.
  std::optional<Error> Thrown();
  // The arguments as JNI values, by the signature's parameter types.
  Result<std::vector<jvalue>> Arguments(std::string_view signature,
                                        std::span<const JavaValue> args);
  Result<JavaValue> Returned(char type, std::string_view return_type, jvalue value);
  std::string FromJava(jstring text);

  JNIEnv* Env;
  jobject ActivityRef = nullptr;
  std::vector<jobject> Refs;         // handle - 1 -> local reference
  std::vector<jobject> Temporaries;  // strings made for arguments
};

}  // namespace zr
