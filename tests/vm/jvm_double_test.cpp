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
