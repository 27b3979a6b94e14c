/*
 * Creates the Java VM when javaVm() or javaEnv() is first called and collects what it prints. The
 * VM prints through keepOutput, which appends to a shared string; takeJavaVmOutput() empties that
 * string under the same lock, so printing and taking may happen on different threads.
 */
#include "test_java_vm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace sw::test {
namespace {

std::mutex outputLock;
std::string output;

jint JNICALL keepOutput(FILE*, const char* format, va_list args) {
    va_list sizing;
    // Formatting uses up a va_list, so the length is measured on a copy and args stays fresh for
    // the real pass.
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length <= 0) return length;
    // One character more than the text, for the terminating null vsnprintf writes; pop_back drops
    // it again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    const std::lock_guard lock(outputLock);
    output += text;
    return length;
}

struct Vm {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;

    Vm() {
        std::string classPath = "-Djava.class.path=" STRIKEWING_HOST_TEST_JAR;
        JavaVMOption options[] = {
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&keepOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        // An option the VM does not know makes creation fail, rather than letting the tests run
        // without it.
        args.ignoreUnrecognized = JNI_FALSE;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            throw std::runtime_error("the Java VM couldn't be made");
    }
};

Vm& theVm() {
    // Built once, even if threads race to the first call. If the constructor throws, the next call
    // tries again.
    static Vm vm;
    return vm;
}

}  // namespace

JavaVM* javaVm() {
    return theVm().vm;
}
JNIEnv* javaEnv() {
    return theVm().env;
}

std::string takeJavaVmOutput() {
    const std::lock_guard lock(outputLock);
    std::string taken;
    taken.swap(output);
    return taken;
}

}  // namespace sw::test
