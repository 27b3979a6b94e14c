/*
 * Calls the activity's Java methods by name and takes messages back from Java. The constructor
 * binds the native method and then publishes the host in liveHost. Each call attaches the thread
 * if needed, looks up class, field and method afresh in invoke, and turns the failure text it gets
 * back into a HostError. In the other direction sendMessage is static and receives no host, so it
 * finds one through liveHost.
 */
#include "engine/host/jni_host.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <mutex>

#include "engine/host/internal/java_text.h"
#include "engine/host/internal/jni_refs.h"

namespace sw {

using jni::LocalRef;
using jni::takePendingException;

namespace {

// The host that messages from Java go to: Java threads read it, the main thread sets it.
std::mutex liveHostLock;
JniHost* liveHost = nullptr;

constexpr char kSendMessage[] = "sendMessage";
constexpr char kSendMessageSignature[] = "(Ljava/lang/String;Ljava/lang/String;)V";

// The activity's methods have plain Java names; anything else (a space, a NUL that would
// cut the name short, a non-ASCII letter) is not one of them.
bool isMethodName(std::string_view name) {
    // The ranges are spelled out in ASCII, so the result doesn't depend on the locale.
    const auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '$';
    };
    // The empty test guards name[0], and all_of alone would accept an empty name. "show2" passes;
    // "2show" doesn't.
    return !name.empty() && !(name[0] >= '0' && name[0] <= '9') &&
           std::all_of(name.begin(), name.end(), plain);
}

// JNI finds a method whatever its access; the host offers its public ones only.
std::optional<std::string> unlessPublic(JNIEnv* env, jclass owner, jmethodID id,
                                        const std::string& method) {
    // Reads the access flags by reflection: the method ID becomes a java.lang.reflect.Method,
    // whose getModifiers() is then called. The result is the reason for refusing, or nullopt for a
    // public method.
    const LocalRef<jobject> reflected(env, env->ToReflectedMethod(owner, id, JNI_FALSE));
    if (!reflected) return takePendingException(env);
    const LocalRef<jclass> type(env, env->GetObjectClass(reflected.get()));
    const jmethodID getModifiers = env->GetMethodID(type.get(), "getModifiers", "()I");
    if (!getModifiers) return takePendingException(env);
    const jint modifiers = env->CallIntMethod(reflected.get(), getModifiers);
    if (env->ExceptionCheck()) return takePendingException(env);
    constexpr jint kPublic = 0x0001;  // java.lang.reflect.Modifier.PUBLIC
    // Modifiers are a bit set: public final is 0x0011 and keeps 0x0001 under the mask, while
    // private, 0x0002, leaves 0.
    if ((modifiers & kPublic) == 0) return fmt::format("{} is not public", method);
    return std::nullopt;
}

}  // namespace

JniHost::JniHost(JavaVM* vm, JniHostSettings settings)
    : vm_(vm),
      settings_(std::move(settings)),
      activitySignature_("L" + settings_.activityType + ";") {
    // Declared before the local references so that it is destroyed after them: deleting a
    // reference needs the thread still attached.
    const jni::AttachedThread thread(vm_);
    JNIEnv* env = thread.env();
    const LocalRef<jclass> player(env, env->FindClass(settings_.playerClass.c_str()));
    if (!player) {
        // takePendingException also clears the Java exception, so none is pending when the
        // HostError leaves.
        throw HostError(fmt::format("the host's player class {} couldn't be found: {}",
                                    settings_.playerClass, takePendingException(env)));
    }
    const JNINativeMethod native{const_cast<char*>(kSendMessage),
                                 const_cast<char*>(kSendMessageSignature),
                                 reinterpret_cast<void*>(&JniHost::sendMessage)};
    if (env->RegisterNatives(player.get(), &native, 1) != JNI_OK) {
        throw HostError(fmt::format("the host's player class {} declares no native {}{}: {}",
                                    settings_.playerClass, kSendMessage, kSendMessageSignature,
                                    takePendingException(env)));
    }
    // Published last, because a constructor that throws never runs the destructor, and liveHost
    // would be left pointing at a dead object.
    const std::lock_guard lock(liveHostLock);
    assert(!liveHost && "one JniHost at a time: the app has one activity");
    liveHost = this;
}

JniHost::~JniHost() {
    // Waits for a sendMessage that is posting right now, since that holds the same lock until its
    // post returns.
    const std::lock_guard lock(liveHostLock);
    if (liveHost == this) liveHost = nullptr;
}

void JniHost::call(std::string_view method) {
    if (!isMethodName(method))
        throw HostError(fmt::format("the host's {:?} failed: not a Java method name", method));
    const jni::AttachedThread thread(vm_);
    // By the time invoke returns, its local references are released and the Java exception is
    // cleared, so only text is left to throw.
    if (const std::optional<std::string> failure = invoke(thread.env(), std::string(method)))
        throw HostError(fmt::format("the host's {} failed: {}", method, *failure));
}

std::optional<std::string> JniHost::invoke(JNIEnv* env, const std::string& method) const {
    // Taken in this order and released in reverse: the activity before the player class.
    const LocalRef<jclass> player(env, env->FindClass(settings_.playerClass.c_str()));
    if (!player) return takePendingException(env);
    // The signature must match the field's declared type exactly, "Landroid/app/Activity;" by
    // default; a field declared as a subclass isn't found.
    const jfieldID field = env->GetStaticFieldID(player.get(), settings_.activityField.c_str(),
                                                 activitySignature_.c_str());
    if (!field) return takePendingException(env);
    const LocalRef<jobject> activity(env, env->GetStaticObjectField(player.get(), field));
    if (!activity)
        return fmt::format("{}.{} holds no activity", settings_.playerClass,
                           settings_.activityField);
    // The object's own class is used, not activityType, so methods that a subclass of the activity
    // adds are found. "()V" then rules out overloads with parameters or a result.
    const LocalRef<jclass> activityClass(env, env->GetObjectClass(activity.get()));
    const jmethodID id = env->GetMethodID(activityClass.get(), method.c_str(), "()V");
    if (!id) return takePendingException(env);
    if (auto hidden = unlessPublic(env, activityClass.get(), id, method)) return hidden;
    env->CallVoidMethod(activity.get(), id);
    // CallVoidMethod returns normally even when the Java method throws; the exception shows only
    // here.
    if (env->ExceptionCheck()) return takePendingException(env);
    return std::nullopt;
}

void JNICALL JniHost::sendMessage(JNIEnv* env, jclass, jstring object, jstring message) {
    if (!object || !message) {
        // ThrowNew merely marks the exception as pending and native code runs on, hence the
        // explicit return.
        jni::throwJava(env, "java/lang/NullPointerException",
                       "sendMessage needs an object name and a message");
        return;
    }
    // No C++ exception may cross into the Java code that called us.
    try {
        // Converted before the lock is taken, which keeps the string copying out of the locked
        // section.
        HostMessage m{jni::utf8(env, object), jni::utf8(env, message)};
        const std::lock_guard lock(liveHostLock);
        if (!liveHost) {
            jni::throwJava(env, "java/lang/IllegalStateException",
                           "the game has no host to take messages");
            return;
        }
        // Still under the lock, so the host can't be destroyed during the post. The post function
        // must not destroy the host itself, as that would take the same lock again.
        liveHost->post(std::move(m));
    } catch (const std::exception& e) {
        jni::throwJava(env, "java/lang/IllegalStateException", e.what());
    }
}

}  // namespace sw
