// The double's own guarantees that the other tests rely on: it sees misuse
// of JNI, and its benchmark mode ends the process on creation.
#include <jni.h>
#include <windows.h>

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/child_test.h"
#include "tests/support/jvm_double.h"
#include "tests/support/jvm_double_log.h"
#include "tests/support/temp_folder.h"
#include "tests/vm/vm_scenario.h"

namespace {

// Misuses JNI in three ways, then goes on: an unimplemented slot must take
// exactly its own arguments off the stack for that to work.
TEST(DISABLED_JvmDoubleChild, MisusesJni) {
  HMODULE library = LoadLibraryA(jvmDoublePath(JvmDoubleVariant::kStandard).c_str());
  ASSERT_NE(library, nullptr);
  auto create = reinterpret_cast<jint(JNICALL*)(JavaVM**, void**, void*)>(
      reinterpret_cast<void*>(GetProcAddress(library, "JNI_CreateJavaVM")));
  ASSERT_NE(create, nullptr);
  char classPath[] = "-Djava.class.path=.";
  JavaVMOption option = {classPath, nullptr};
  JavaVMInitArgs arguments = {JNI_VERSION_1_2, 1, &option, JNI_FALSE};
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  ASSERT_EQ(create(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);

  EXPECT_EQ(env->FindClass("app/Missing"), nullptr);
  jclass string = env->FindClass("java/lang/String");  // with the exception pending
  env->ExceptionClear();
  env->DeleteLocalRef(string);
  EXPECT_EQ(env->GetMethodID(string, "<init>", "([B)V"), nullptr);  // a deleted reference
  string = env->FindClass("java/lang/String");
  EXPECT_EQ(env->MonitorEnter(string), 0);  // not implemented
  EXPECT_EQ(env->GetVersion(), JNI_VERSION_1_8);
  EXPECT_EQ(vm->DetachCurrentThread(), JNI_OK);
  EXPECT_EQ(vm->DestroyJavaVM(), JNI_OK);
}

TEST(JvmDouble, RecordsMisuseOfJni) {
  TempFolder folder;
  std::string log = folder.file("double.log");
  ASSERT_TRUE(runTestInChild(thisExePath(), "DISABLED_JvmDoubleChild.MisusesJni",
                             {"PELLWORTH_DOUBLE_LOG=" + log})
                  .passed());
  EXPECT_EQ(JvmDoubleLog::fromFile(log).faults(),
            std::vector<std::string>({"FindClass called with an exception pending",
                                      "GetMethodID used a deleted local reference",
                                      "unimplemented MonitorEnter"}))
      << readFile(log);
}

// Makes a String of the bytes of "caf\u00E9" in UTF-8 with String(byte[]) and
// one of U+00E9 U+10348 with NewString, under the charset control named by
// PELLWORTH_TEST_CHARSET, and checks what the strings hold.
TEST(DISABLED_JvmDoubleChild, MakesStrings) {
  char charset[16] = "";
  GetEnvironmentVariableA("PELLWORTH_TEST_CHARSET", charset, sizeof(charset));
  HMODULE library = LoadLibraryA(jvmDoublePath(JvmDoubleVariant::kStandard).c_str());
  ASSERT_NE(library, nullptr);
  auto create = reinterpret_cast<jint(JNICALL*)(JavaVM**, void**, void*)>(
      reinterpret_cast<void*>(GetProcAddress(library, "JNI_CreateJavaVM")));
  ASSERT_NE(create, nullptr);
  std::string control = std::string("-Dpellworth.double.charset=") + charset;
  JavaVMOption option = {&control[0], nullptr};
  JavaVMInitArgs arguments = {JNI_VERSION_1_2, 1, &option, JNI_FALSE};
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  ASSERT_EQ(create(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);

  jclass stringClass = env->FindClass("java/lang/String");
  jmethodID fromBytes = env->GetMethodID(stringClass, "<init>", "([B)V");
  const char utf8[] = "caf\xC3\xA9";
  jbyteArray bytes = env->NewByteArray(5);
  env->SetByteArrayRegion(bytes, 0, 5, reinterpret_cast<const jbyte*>(utf8));
  jstring decoded = static_cast<jstring>(env->NewObject(stringClass, fromBytes, bytes));
  const char* chars = env->GetStringUTFChars(decoded, nullptr);
  // Up to Java 17 the two bytes are two characters of code page 1252.
  EXPECT_STREQ(chars, std::string(charset) == "utf8" ? "caf\xC3\xA9" : "caf\xC3\x83\xC2\xA9");
  env->ReleaseStringUTFChars(decoded, chars);

  const jchar units[] = {0x00E9, 0xD800, 0xDF48};
  jstring made = env->NewString(units, 3);
  chars = env->GetStringUTFChars(made, nullptr);
  EXPECT_STREQ(chars, "\xC3\xA9\xED\xA0\x80\xED\xBD\x88");
  env->ReleaseStringUTFChars(made, chars);
  EXPECT_EQ(vm->DetachCurrentThread(), JNI_OK);
  EXPECT_EQ(vm->DestroyJavaVM(), JNI_OK);
}

TEST(JvmDouble, DecodesStringBytesWithTheCharsetOfJava17OrJava18) {
  if (GetACP() != 1252)
    GTEST_SKIP() << "the expected characters are those of code page 1252";
  for (const char* charset : {"ansi", "utf8"}) {
    TempFolder folder;
    std::string log = folder.file("double.log");
    EXPECT_TRUE(runTestInChild(
                    thisExePath(), "DISABLED_JvmDoubleChild.MakesStrings",
                    {"PELLWORTH_DOUBLE_LOG=" + log, std::string("PELLWORTH_TEST_CHARSET=") + charset})
                    .passed())
        << charset;
    EXPECT_EQ(JvmDoubleLog::fromFile(log).faults(), std::vector<std::string>()) << readFile(log);
  }
}

TEST(JvmDouble, EndsTheProcessOnCreationInBenchmarkMode) {
  TempFolder classes;
  writeDoubleClass(classes.path(), "app/Main", "main");
  VmScenario scenario;
  scenario.vmOptions = {"-Djava.class.path=" + classes.path()};
  scenario.mainClass = "app/Main";
  scenario.environment = {"PELLWORTH_DOUBLE_BENCHMARK=1"};
  VmScenarioResult result = runVmScenario(scenario);
  EXPECT_EQ(result.process.exitCode, 0u);
  EXPECT_TRUE(result.log.has("loaded"));
  EXPECT_FALSE(result.log.has("create"));
  // runJavaApplication never returned.
  EXPECT_EQ(result.recorded.count("run"), 0u);
}

}  // namespace
