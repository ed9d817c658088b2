// Many launchers at once in one Wine prefix: half of them from one shared
// application folder, half from folders of their own, each with the splash and
// its own arguments.
#include <windows.h>

#include <atomic>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"
#include "tests/support/app_folder.h"
#include "tests/support/registry_snapshot.h"

namespace {

using Strings = std::vector<std::string>;

const int kLaunches = 32;

struct Launch {
  const AppFolder* app;
  std::string arguments;  // after the exe's quoted path
  Strings expected;       // what main must receive
  std::string log;        // the double's log, outside the application folder
  ChildResult result;
  Strings boxOwners;      // the class of each box's owner
};

BOOL CALLBACK countVisibleBox(HWND window, LPARAM count) {
  char name[16] = {};
  if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof(name)) &&
      lstrcmpA(name, "#32770") == 0)
    ++*reinterpret_cast<int*>(count);
  return TRUE;
}

int visibleMessageBoxes() {
  int count = 0;
  EnumWindows(countVisibleBox, reinterpret_cast<LPARAM>(&count));
  return count;
}

// The application folders, the registry key the launcher reads and the
// user's settings, as they are now.
struct Written {
  std::vector<std::map<std::string, std::string>> folders;
  std::map<std::string, std::string> machine;
  std::map<std::string, std::string> user;
  bool operator==(const Written& other) const {
    return folders == other.folders && machine == other.machine && user == other.user;
  }
};

Written snapshot(const std::vector<std::unique_ptr<AppFolder>>& apps) {
  Written written;
  for (const auto& app : apps)
    written.folders.push_back(snapshotTree(app->folder()));
  written.machine = snapshotRegistry(HKEY_LOCAL_MACHINE, "Software\\JavaSoft");
  written.user = snapshotRegistry(HKEY_CURRENT_USER, "Software");
  return written;
}

// All launches started together, each watched (and its boxes closed) on a
// thread of its own; returns, when every one has ended, the most of them
// that the double's logs showed inside main at one moment.
int runTogether(std::vector<Launch>* launches) {
  std::atomic<bool> ended(false);
  int mostInMain = 0;
  std::thread poller([&] {
    while (!ended) {
      int inMain = 0;
      for (const Launch& launch : *launches) {
        JvmDoubleLog log = JvmDoubleLog::fromFile(launch.log);
        inMain += log.has("main") && !log.has("returned") ? 1 : 0;
      }
      mostInMain = inMain > mostInMain ? inMain : mostInMain;
      Sleep(20);
    }
  });
  std::vector<std::thread> threads;
  for (Launch& launch : *launches) {
    threads.emplace_back([&launch] {
      std::mutex ownersMutex;
      ChildOptions options;
      options.application = launch.app->exePath();
      options.commandLine = launch.app->quotedExe() + launch.arguments;
      options.currentDirectory = launch.app->folder();
      options.environment = {"PELLWORTH_DOUBLE_LOG=" + launch.log};
      options.timeoutMs = 180000;
      options.onBox = [&](const SeenMessageBox& box) {
        char name[64] = {};
        GetClassNameA(box.owner, name, sizeof(name));
        std::lock_guard<std::mutex> lock(ownersMutex);
        launch.boxOwners.push_back(name);
      };
      launch.result = runChild(options);
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  ended = true;
  poller.join();
  return mostInMain;
}

// 16 launches from one folder, 16 from folders of their own, with settings
// that end as `classDescription` makes them (none: no class at all).
int launchAll(const std::string& classDescription, std::vector<Launch>* launches,
               std::vector<std::unique_ptr<AppFolder>>* apps) {
  auto prepare = [&](AppFolder* app) {
    app->settings(
        "[Class Path]\r\nClass Path=classes\r\n"
        "[Java Runtime Environment]\r\nMain Class=app.Main\r\n"
        "[Display]\r\nSplash Screen=splash.bmp\r\n");
    app->bitmap("splash.bmp", 160, 100);
    if (!classDescription.empty())
      app->javaClass("app/Main", classDescription);
    app->privateRuntime("jre\\");
  };
  apps->push_back(std::make_unique<AppFolder>());
  prepare(apps->back().get());
  const AppFolder* shared = apps->back().get();
  for (int i = 0; i < kLaunches; ++i) {
    const AppFolder* app = shared;
    std::string place = "shared";
    if (i % 2 == 1) {
      apps->push_back(std::make_unique<AppFolder>());
      prepare(apps->back().get());
      app = apps->back().get();
      place = "own";
    }
    std::string number = std::to_string(i);
    Launch launch;
    launch.app = app;
    launch.arguments = " " + place + " " + number + " \"launch number " + number + "\"";
    launch.expected = {place, number, "launch number " + number};
    launch.log = app->root() + "double-" + number + ".log";
    launches->push_back(launch);
  }

  int boxesBefore = visibleMessageBoxes();
  Written before = snapshot(*apps);
  RegistryChangeWatch registryWatch;
  EXPECT_TRUE(registryWatch.armed());
  int mostInMain = runTogether(launches);
  EXPECT_EQ(registryWatch.changedKeys(), "") << "a launch wrote to the registry";
  EXPECT_TRUE(snapshot(*apps) == before) << "a launch wrote into an application folder";
  EXPECT_EQ(visibleMessageBoxes(), boxesBefore) << "a message box was left open";
  return mostInMain;
}

TEST(ConcurrentLaunches, EachMainGetsItsOwnArguments) {
  std::vector<std::unique_ptr<AppFolder>> apps;
  std::vector<Launch> launches;
  int mostInMain = launchAll("main sleeps 1000", &launches, &apps);
  // They did run together: several mains ran at one moment.
  EXPECT_GE(mostInMain, 2);
  std::cout << "[ together    ] at most " << mostInMain << " of " << kLaunches
            << " launches inside main at once\n";
  for (const Launch& launch : launches) {
    SCOPED_TRACE(launch.arguments);
    JvmDoubleLog log = JvmDoubleLog::fromFile(launch.log);
    EXPECT_TRUE(launch.result.started);
    EXPECT_FALSE(launch.result.timedOut);
    EXPECT_EQ(launch.result.exitCode, 0u);
    EXPECT_TRUE(launch.result.boxes.empty());
    EXPECT_EQ(log.arguments(), launch.expected);
    EXPECT_EQ(log.first("splash").field("visible"), "1") << log.content();
    EXPECT_TRUE(log.has("destroyed")) << log.content();
    EXPECT_EQ(log.faults(), Strings());
  }
}

// The main class is on no class path: every launch shows its box above its
// own splash, which the test closes, and fails.
TEST(ConcurrentLaunches, EachFailingLaunchShowsItsBoxOverItsSplash) {
  std::vector<std::unique_ptr<AppFolder>> apps;
  std::vector<Launch> launches;
  launchAll("", &launches, &apps);
  for (const Launch& launch : launches) {
    SCOPED_TRACE(launch.arguments);
    JvmDoubleLog log = JvmDoubleLog::fromFile(launch.log);
    EXPECT_TRUE(launch.result.started);
    EXPECT_FALSE(launch.result.timedOut);
    EXPECT_EQ(launch.result.exitCode, kLaunchFailed);
    ASSERT_EQ(launch.result.boxes.size(), 1u);
    EXPECT_EQ(launch.result.boxes[0].text, "Could not find the main class app/Main.\n");
    EXPECT_EQ(launch.boxOwners, Strings({"SplashScreenWindow"}));
    EXPECT_FALSE(log.has("main"));
    EXPECT_EQ(log.faults(), Strings());
  }
}

}  // namespace
