#pragma once
// Text across the Java boundary: Java's strings as UTF-8, the pending Java exception as
// the line a HostError carries, and a Java exception raised from native code.

#include <jni.h>

#include <string>

namespace sw::jni {

std::string utf8(JNIEnv* env, jstring text);

// Takes the pending exception ("java.lang.IllegalStateException: no advert to show") and
// clears it, so the VM can be called again.
std::string takePendingException(JNIEnv* env);

// Raises `className` (JNI form) with that message in the Java code calling a native method.
void throwJava(JNIEnv* env, const char* className, const char* message);

}  // namespace sw::jni
