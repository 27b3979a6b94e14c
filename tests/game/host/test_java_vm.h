#pragma once
// The test process's one Java VM (a process can make only one): made on first use, on the
// calling thread, with the test's Java classes on its class path and every JNI call
// checked (-Xcheck:jni). What the VM prints, its JNI warnings among it, is kept for the
// tests to read instead of going to the terminal.

#include <jni.h>

#include <string>

namespace sw::test {

JavaVM* javaVm();
// The environment of the thread that made the VM (the tests' own).
JNIEnv* javaEnv();
// Everything the VM printed since the last take.
std::string takeJavaVmOutput();

}  // namespace sw::test
