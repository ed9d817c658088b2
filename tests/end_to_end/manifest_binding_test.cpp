// The launcher's manifest, as the loader reads it from the exe: it must bind
// the common controls of version 6 for the exe's own architecture (an exe
// whose manifest names the other one does not start at all).
#include <windows.h>

#include <cctype>
#include <string>

#include "base/scoped_handle.h"
#include "gtest/gtest.h"
#include "tests/support/test_paths.h"

namespace {

struct ActivationContextTraits {
  typedef HANDLE Handle;
  static Handle invalid() { return INVALID_HANDLE_VALUE; }
  static bool close(Handle context) {
    ReleaseActCtx(context);
    return true;
  }
};

struct ActivationTraits {
  typedef ULONG_PTR Handle;
  static Handle invalid() { return 0; }
  static bool close(Handle cookie) { return DeactivateActCtx(0, cookie) != FALSE; }
};

struct LibraryTraits {
  typedef HMODULE Handle;
  static Handle invalid() { return nullptr; }
  static bool close(Handle module) { return FreeLibrary(module) != FALSE; }
};

// Where comctl32.dll comes from when LoadLibrary looks for it now, in lower
// case. Wine's copy of version 6 reports the version of the older one, so
// the side-by-side folder of the assembly is what tells them apart.
std::string commonControlsPath() {
  ScopedHandle<LibraryTraits> library(LoadLibraryA("comctl32.dll"));
  char path[MAX_PATH] = {};
  if (!library.valid() || GetModuleFileNameA(library.get(), path, MAX_PATH) == 0)
    return std::string();
  std::string lower(path);
  for (char& c : lower)
    c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return lower;
}

const char kCommonControls6[] = "_microsoft.windows.common-controls_6595b64144ccf1df_6.";
const char* const kArchitecture = sizeof(void*) == 8 ? "\\amd64" : "\\x86";

TEST(ManifestBinding, TheLaunchersManifestBindsCommonControls6) {
  // This test program has no manifest: it gets the older common controls.
  EXPECT_EQ(std::string::npos, commonControlsPath().find(kCommonControls6));

  std::string exe = launcherExePath();
  ACTCTXA request = {};
  request.cbSize = sizeof(request);
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = exe.c_str();
  request.lpResourceName = MAKEINTRESOURCEA(1);
  ScopedHandle<ActivationContextTraits> context(CreateActCtxA(&request));
  ASSERT_TRUE(context.valid()) << "CreateActCtx of " << exe << " failed: " << GetLastError();
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(context.get(), &cookie)) << GetLastError();
  ScopedHandle<ActivationTraits> activation(cookie);

  EXPECT_NE(std::string::npos,
            commonControlsPath().find(std::string(kArchitecture) + kCommonControls6))
      << commonControlsPath();
}

}  // namespace
