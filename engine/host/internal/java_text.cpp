/*
 * Turns Java strings and exceptions into UTF-8 text, and raises Java exceptions from C++.
 */
#include "engine/host/internal/java_text.h"

#include "engine/core/utf8.h"
#include "engine/host/internal/jni_refs.h"

namespace sw::jni {

std::string utf8(JNIEnv* env, jstring text) {
    // The length is in UTF-16 units, not characters. Copying units avoids JNI's modified UTF-8,
    // which encodes NUL and characters above U+FFFF differently.
    std::u16string units(static_cast<std::size_t>(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, static_cast<jsize>(units.size()),
                         reinterpret_cast<jchar*>(units.data()));
    return utf8FromUtf16(units);
}

std::string takePendingException(JNIEnv* env) {
    const LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // Must come before the calls below, since JNI permits very few while an exception is pending;
    // the local reference keeps the throwable alive.
    env->ExceptionClear();
    if (!thrown) return "no Java exception was raised";
    const LocalRef<jclass> type(env, env->GetObjectClass(thrown.get()));
    const jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    const LocalRef<jstring> text(
        env,
        toString ? static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)) : nullptr);
    if (env->ExceptionCheck() || !text) {
        // The exception's own text failed (a toString that throws, or no memory left).
        env->ExceptionClear();
        return "a Java exception without a readable text";
    }
    return utf8(env, text.get());
}

void throwJava(JNIEnv* env, const char* className, const char* message) {
    const LocalRef<jclass> type(env, env->FindClass(className));
    // If the class isn't found, the exception FindClass raised stays pending and reaches Java
    // instead.
    if (type) env->ThrowNew(type.get(), message);
}

}  // namespace sw::jni
