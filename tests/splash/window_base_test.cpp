/*
 * Checks the tie between a WindowBase object and its system window: class registration, creation,
 * the routing of messages and the parting at the end. RecordingWindow answers one message, can
 * refuse its own creation, and notes messages and handles in public fields that the tests read
 * afterwards. Window classes belong to the module rather than to an object, so the tests use
 * separate class names and TearDown calls term().
 */
#include "base/window_base.h"

#include <vector>

#include "gtest/gtest.h"
#include "base/app_module.h"

namespace {

// Lies in the range that Windows leaves to applications, so DefWindowProcA answers it with 0. A
// non-zero answer can only come from the object.
const UINT kAnswer = WM_APP + 1;

// A window base with a message map of one message, that records what it saw.
class RecordingWindow : public WindowBase {
 public:
  // `info` is kept as a pointer and used at each registration, so it must outlive this object; the
  // tests declare it first.
  explicit RecordingWindow(WindowClassInfo* info, bool refuseCreation = false)
      : info_(info), refuseCreation_(refuseCreation) {}

  HWND create() {
    ATOM atom = registerWindowClass(*info_);
    return atom ? createFrom(atom) : nullptr;
  }
  // Apart from create() so that a test can pass an atom that no class has.
  HWND createFrom(ATOM atom) {
    RECT rect = {10, 20, 60, 50};
    return createWindow(atom, rect, WS_POPUP, WS_EX_TOOLWINDOW);
  }
  ATOM registerClass() { return registerWindowClass(*info_); }

  // Returning true makes `result` the answer to the message; false leaves the message to the
  // default procedure.
  bool processWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM,
                            LRESULT& result) override {
    // Must come before the push_back below: an empty list is what marks the first message.
    if (messages.empty())
      handleAtFirstMessage = handle();
    messages.push_back(message);
    windows.push_back(window);
    // FALSE as the answer to WM_NCCREATE makes CreateWindowEx give up and return null.
    if (message == WM_NCCREATE && refuseCreation_) {
      result = FALSE;
      return true;
    }
    if (message == kAnswer) {
      result = static_cast<LRESULT>(wParam) * 2;
      return true;
    }
    return false;
  }

  // The handle comes as an argument because handle() is already null by now, which the dispatch
  // test checks.
  void onFinalMessage(HWND window) override {
    finalWindow = window;
    handleAtFinalMessage = handle();
  }

  std::vector<UINT> messages;
  std::vector<HWND> windows;
  HWND handleAtFirstMessage = nullptr;
  HWND finalWindow = nullptr;
  // Starts as a non-null dummy, so finding null later proves that onFinalMessage ran and saw a
  // cleared handle.
  HWND handleAtFinalMessage = reinterpret_cast<HWND>(1);

 private:
  WindowClassInfo* info_;
  bool refuseCreation_;
};

// The window procedure and the instance stay null here and are filled in on registration, as is
// the cursor, which is named by its ID after the structure. Windows takes a system colour plus one
// as a background brush, so that colour 0 is not mistaken for no brush.
WindowClassInfo templateNamed(const char* name) {
  WindowClassInfo info = {{sizeof(WNDCLASSEXA), CS_DBLCLKS, nullptr, 0, 0, nullptr, nullptr,
                           nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr, name,
                           nullptr},
                          IDC_ARROW};
  return info;
}

class WindowBaseTest : public ::testing::Test {
 protected:
  void SetUp() override { appModule.init(GetModuleHandleA(nullptr)); }
  // Runs for a second time after the registration test, which calls term() itself, so term() has
  // to bear being repeated.
  void TearDown() override { appModule.term(); }
};

TEST_F(WindowBaseTest, DispatchesThroughTheMessageMapAndLeavesTheRestToTheDefault) {
  WindowClassInfo info = templateNamed("PellworthDispatchTest");
  RecordingWindow object(&info);
  HWND window = object.create();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(object.handle(), window);
  // The object is known from the window's very first message on.
  EXPECT_EQ(object.handleAtFirstMessage, window);
  ASSERT_FALSE(object.messages.empty());
  for (HWND seen : object.windows)
    EXPECT_EQ(seen, window);

  // The object doubles wParam, so 42 shows that both the parameter and `result` made it through.
  EXPECT_EQ(SendMessageA(window, kAnswer, 21, 0), 42);
  // Unhandled: DefWindowProcA keeps the text.
  EXPECT_TRUE(SetWindowTextA(window, "kept by the default"));
  char text[32] = {};
  GetWindowTextA(window, text, sizeof(text));
  EXPECT_STREQ(text, "kept by the default");

  ASSERT_TRUE(object.destroyWindow());
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(object.messages.back(), static_cast<UINT>(WM_NCDESTROY));
  EXPECT_EQ(object.finalWindow, window);
  EXPECT_EQ(object.handleAtFinalMessage, nullptr);
  EXPECT_EQ(object.handle(), nullptr);
  // With the window gone there is nothing to destroy, and the call reports that by returning
  // false.
  EXPECT_FALSE(object.destroyWindow());
}

TEST_F(WindowBaseTest, DestroyingTheObjectDestroysItsWindow) {
  WindowClassInfo info = templateNamed("PellworthLifetimeTest");
  HWND window;
  {
    RecordingWindow object(&info);
    window = object.create();
    ASSERT_NE(window, nullptr);
  }
  // The handle was copied out of the block, since the object that held it no longer exists.
  EXPECT_FALSE(IsWindow(window));
}

// A window made from the class without an object goes to DefWindowProcA,
// never to `object`.
void expectNextWindowUnclaimed(RecordingWindow& object) {
  size_t seen = object.messages.size();
  // Needs the class to be registered already: refusing.create() does that before its creation
  // fails, so this helper must not be called earlier.
  HWND bare = CreateWindowExA(0, "PellworthRefusalTest", nullptr, WS_POPUP, 0, 0, 10, 10,
                              nullptr, nullptr, appModule.instance(), nullptr);
  ASSERT_NE(bare, nullptr);
  // 0 is the default procedure's answer; the object would have returned 42.
  EXPECT_EQ(SendMessageA(bare, kAnswer, 21, 0), 0);
  DestroyWindow(bare);
  EXPECT_EQ(object.messages.size(), seen);
}

// Whether creation fails inside the window's messages or before any, the
// object has no window and is not handed to the next window of the thread.
TEST_F(WindowBaseTest, AFailedCreationLeavesNoObjectBehind) {
  WindowClassInfo info = templateNamed("PellworthRefusalTest");
  RecordingWindow refusing(&info, true);
  EXPECT_EQ(refusing.create(), nullptr);
  // Shows that the failure came from within the window's messages, unlike the second case below.
  EXPECT_FALSE(refusing.messages.empty());
  EXPECT_EQ(refusing.handle(), nullptr);
  expectNextWindowUnclaimed(refusing);

  RecordingWindow unregistered(&info);
  // Registered class names get atoms from 0xC000 up, so this one matches no class and creation
  // fails before a message is sent.
  EXPECT_EQ(unregistered.createFrom(0xBFFF), nullptr);
  EXPECT_EQ(unregistered.handle(), nullptr);
  expectNextWindowUnclaimed(unregistered);
}

TEST_F(WindowBaseTest, RegistersTheTemplateOnceForTheModuleAndTermUnregistersIt) {
  WindowClassInfo info = templateNamed("PellworthRegistrationTest");
  RecordingWindow object(&info);
  ATOM atom = object.registerClass();
  ASSERT_NE(atom, 0);
  // A repeated registration returns the first atom instead of failing because the class exists.
  EXPECT_EQ(object.registerClass(), atom);

  WNDCLASSEXA registered = {sizeof(registered)};
  ASSERT_EQ(GetClassInfoExA(appModule.instance(), "PellworthRegistrationTest", &registered), atom);
  EXPECT_EQ(registered.style, static_cast<UINT>(CS_DBLCLKS));
  EXPECT_EQ(registered.lpfnWndProc, object.windowProc());
  EXPECT_EQ(registered.hCursor, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_EQ(registered.hbrBackground, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
  EXPECT_EQ(registered.hIcon, nullptr);
  EXPECT_EQ(registered.cbClsExtra, 0);
  EXPECT_EQ(registered.cbWndExtra, 0);

  appModule.term();
  // Only the return value counts here: `registered` may still hold what the earlier call wrote.
  EXPECT_EQ(GetClassInfoExA(appModule.instance(), "PellworthRegistrationTest", &registered), 0);
}

TEST_F(WindowBaseTest, ReusesAClassThatTheModuleRegisteredBefore) {
  WNDCLASSEXA earlier = {sizeof(earlier)};
  // Differs from the template's CS_DBLCLKS, so the style read back at the end tells whether the
  // earlier class was kept.
  earlier.style = CS_HREDRAW;
  earlier.lpfnWndProc = DefWindowProcA;
  earlier.hInstance = appModule.instance();
  earlier.lpszClassName = "PellworthReuseTest";
  ATOM atom = RegisterClassExA(&earlier);
  ASSERT_NE(atom, 0);

  WindowClassInfo info = templateNamed("PellworthReuseTest");
  RecordingWindow object(&info);
  EXPECT_EQ(object.registerClass(), atom);
  WNDCLASSEXA registered = {sizeof(registered)};
  GetClassInfoExA(appModule.instance(), "PellworthReuseTest", &registered);
  EXPECT_EQ(registered.style, static_cast<UINT>(CS_HREDRAW));
  // The test registered this class directly, so it removes it as well and does not leave that to
  // term().
  UnregisterClassA("PellworthReuseTest", appModule.instance());
}

}  // namespace
