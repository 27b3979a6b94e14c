#pragma once
// The host of the Android build: the app's activity, reached through JNI. A call looks up
// the engine's player class, reads the activity it keeps in a static field, and invokes
// the activity's public no-argument void method of that name; the references it took are
// released in reverse order whatever happens. A step that fails (the class or field is
// missing, the field holds no activity, the method is missing or not public, or it
// throws) leaves no Java exception pending: its text ("java.lang.NoSuchMethodError:
// Nope") goes into the HostError the call throws.
//
// The way back: the player class declares
//     public static native void sendMessage(String object, String message);
// which the host binds when it is made. Java may call it from any thread; the message
// reaches the scene object at the start of the next frame. Only one JniHost lives at a
// time (the app has one activity and one engine); once it is gone, sendMessage throws an
// IllegalStateException in Java.

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/host/host.h"

namespace sw {

struct JniHostSettings {
    // In JNI form, with slashes: "org/strikewing/app/Player".
    std::string playerClass;
    std::string activityField = "currentActivity";
    // The field's declared type, in JNI form.
    std::string activityType = "android/app/Activity";
};

class JniHost final : public Host {
  public:
    // Binds sendMessage on the player class; throws HostError when the class or that
    // native method cannot be found. Calls from a thread the VM does not know attach it
    // for the call and detach it after. Warning: JNI looks classes up through the class
    // loader of the Java code that called into the game; on Android the game's main
    // thread, started from the activity's Java code, sees the app's classes, while a
    // thread attached here sees only the system's.
    JniHost(JavaVM* vm, JniHostSettings settings);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    void call(std::string_view method) override;

  private:
    // What went wrong, if anything: the Java exception's text or the host's own.
    std::optional<std::string> invoke(JNIEnv* env, const std::string& method) const;
    static void JNICALL sendMessage(JNIEnv* env, jclass, jstring object, jstring message);

    JavaVM* vm_;
    JniHostSettings settings_;
    std::string activitySignature_;
};

}  // namespace sw
