#pragma once
// Owners of what the JNI host takes from the Java VM: a local reference, deleted when its
// owner goes, and the calling thread's attachment, undone after the call when the call
// made it (a native thread must not end attached).

#include <jni.h>

namespace sw::jni {

template <typename T>
class LocalRef {
  public:
    LocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

  private:
    JNIEnv* env_;
    T ref_;
};

// The calling thread's JNI environment while this lives. Throws HostError when a thread
// the VM does not know cannot be attached.
class AttachedThread {
  public:
    explicit AttachedThread(JavaVM* vm);
    ~AttachedThread();
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;

    JNIEnv* env() const { return env_; }

  private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

}  // namespace sw::jni
