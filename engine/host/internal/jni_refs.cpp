#include "engine/host/internal/jni_refs.h"

#include "engine/host/host.h"

namespace sw::jni {

AttachedThread::AttachedThread(JavaVM* vm) : vm_(vm) {
    if (vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6) == JNI_OK) return;
        // Android's jni.h hands the environment out as JNIEnv**, the JDK's as void**.
#if defined(__ANDROID__)
    const jint attached = vm_->AttachCurrentThread(&env_, nullptr);
#else
    const jint attached = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr);
#endif
    if (attached != JNI_OK) throw HostError("this thread couldn't be attached to the Java VM");
    attachedHere_ = true;
}

AttachedThread::~AttachedThread() {
    if (attachedHere_) vm_->DetachCurrentThread();
}

}  // namespace sw::jni
