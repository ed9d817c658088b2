#ifndef PELLWORTH_VM_WIN32_JNI_MD_H_
#define PELLWORTH_VM_WIN32_JNI_MD_H_

// The machine-dependent JNI types of 32-bit Windows, which the JDK on this
// build machine does not carry. It comes before the JDK's include folder.
#define JNIEXPORT __declspec(dllexport)
#define JNIIMPORT __declspec(dllimport)
#define JNICALL __stdcall

typedef long jint;
typedef long long jlong;
typedef signed char jbyte;

#endif  // PELLWORTH_VM_WIN32_JNI_MD_H_
