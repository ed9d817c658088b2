// A campaign of whole launches: settings files and splash bitmaps mutated
// from real ones, each launched by the real launcher in an application folder
// of its own. AppFolder checks every launch (no crash, no hang, nothing
// written) and puts it to pellworth-check, which must have predicted it. Run
// by cmake/launch-campaign.sh, not by make check:
//   launch_campaign.exe --gtest_filter=LaunchCampaign.* (PELLWORTH_CAMPAIGN_LAUNCHES,
//   PELLWORTH_CAMPAIGN_SEED, PELLWORTH_CAMPAIGN_FAULTS: a folder for the inputs of failed launches)
#include <stdio.h>
#include <stdlib.h>

#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "tests/hardening/launchable_settings.h"
#include "tests/splash/splash_fixtures.h"
#include "tests/support/app_folder.h"

namespace {

const char* const kTokens[] = {
    "%EXEDIR%", "%",  "%%", "%PATH%", "%JAVA_HOME%", "\"", " ", "  ", "\r\n", "\n", "=", ";",
    "[Display]", "[Class Path]", "[Java Runtime Environment]", "Splash Screen=", "Main Class=",
    "Class Path=", "Virtual Machine Parameters=", "Minimum Version=", "Maximum Version=",
    "Splash Screen Shadow=true", "any", "1.8", "99", "0", "-nosplash", "-Xmx64m", "app.Main",
    "app/Main", "classes", "splash.bmp", "\\", "/", ".", "\xE9", "\x95\x5C", "\t", "-D", "x=y",
};

// Settings that a packager writes: the launchable base with a splash, VM
// parameters with quotes and tokens, a version range.
std::vector<std::string> baseSettings() {
  return {
      launchableSettings() + "\r\n[Display]\r\nSplash Screen=%EXEDIR%\\splash.bmp\r\n",
      launchableSettings("Virtual Machine Parameters=-Xmx64m \"-Dtitle=My Tool\" -Dhome=%EXEDIR%\r\n"
                         "Minimum Version=1.6\r\nMaximum Version=any\r\n") +
          "\r\n[Display]\r\nSplash Screen=splash.bmp\r\nSplash Screen Shadow=true\r\n",
      "[Class Path]\r\nClass Path=%EXEDIR%\\classes;%EXEDIR%\\lib\\none.jar\r\n\r\n"
      "[Java Runtime Environment]\r\nMain Class=app/Main\r\nMinimum Version=1.4.2_05\r\n\r\n"
      "[Display]\r\nSplash Screen=%EXEDIR%\\splash.bmp\r\n",
  };
}

class Mutator {
 public:
  explicit Mutator(unsigned seed) : random_(seed) {}

  size_t below(size_t n) { return n ? random_() % n : 0; }

  // A few edits: a token put in, a range taken out or repeated, a byte changed.
  std::string text(std::string s, int edits) {
    for (int e = 0; e < edits; ++e) {
      size_t at = below(s.size() + 1);
      switch (below(5)) {
        case 0:
        case 1:
          s.insert(at, kTokens[below(sizeof(kTokens) / sizeof(kTokens[0]))]);
          break;
        case 2:
          s.erase(at, below(12));
          break;
        case 3:
          if (at < s.size())
            s.insert(at, s.substr(at, below(40)));
          break;
        case 4:
          if (at < s.size())
            s[at] = static_cast<char>(random_());
          break;
      }
    }
    return s;
  }

  // The headers' bytes changed or the file cut short; now and then a field
  // set to a value at an edge.
  std::string bitmap(std::string s) {
    int edits = 1 + static_cast<int>(below(3));
    for (int e = 0; e < edits; ++e) {
      switch (below(4)) {
        case 0:
          s[below(54)] = static_cast<char>(random_());
          break;
        case 1: {
          const size_t fields[] = {2, 10, 14, 18, 22, 28, 30, 34, 46};
          uint32_t values[] = {0, 1, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 40, 12, 54, 24, 8};
          size_t at = fields[below(9)];
          uint32_t v = values[below(10)];
          for (int i = 0; i < 4; ++i)
            s[at + i] = static_cast<char>(v >> (8 * i));
          break;
        }
        case 2:
          s.resize(below(s.size() + 1));
          break;
        default:
          break;  // the bitmap as it was
      }
      if (s.size() < 54)
        break;
    }
    return s;
  }

 private:
  std::mt19937 random_;
};

int environmentNumber(const char* name, int fallback) {
  const char* value = getenv(name);
  return value && *value ? atoi(value) : fallback;
}

// What the failed checks of one launch say: a hang, a crash (an exit code
// that is an exception's), a prediction of the check tool that the launch
// did not bear out, or anything else (a file or key written, a misuse).
struct FailureKinds {
  int hangs = 0, crashes = 0, mismatches = 0, others = 0;

  void count(const testing::TestResult* result, int from) {
    bool hang = false, crash = false, mismatch = false, other = false;
    for (int i = from; i < result->total_part_count(); ++i) {
      const testing::TestPartResult& part = result->GetTestPartResult(i);
      std::string message = part.message();
      std::string file = part.file_name() ? part.file_name() : "";
      if (message.find("the launcher hung") != std::string::npos)
        hang = true;
      else if (message.find("exit code 0x") != std::string::npos)
        crash = true;
      else if (file.find("check_differential") != std::string::npos)
        mismatch = true;
      else
        other = true;
    }
    hangs += hang;
    crashes += crash;
    mismatches += mismatch;
    others += other;
  }
};

void keepInput(const std::string& folder, int launch, const std::string& settings,
               const std::string& splash) {
  if (folder.empty())
    return;
  for (int i = 0; i < 2; ++i) {
    std::string path = folder + "\\launch" + std::to_string(launch) + (i ? ".bmp" : ".ini");
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
      continue;
    const std::string& bytes = i ? splash : settings;
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
  }
}

TEST(LaunchCampaign, MutatedSettingsAndSplashes) {
  int launches = environmentNumber("PELLWORTH_CAMPAIGN_LAUNCHES", 100);
  unsigned seed = static_cast<unsigned>(environmentNumber("PELLWORTH_CAMPAIGN_SEED", 1));
  const char* faults = getenv("PELLWORTH_CAMPAIGN_FAULTS");
  Mutator mutator(seed);
  std::vector<std::string> settings = baseSettings();
  std::vector<std::string> bitmaps = {patternBitmapFile(64, 48), patternBitmapFile(3, 2),
                                      patternBitmapFile(320, 200)};
  const testing::TestResult* result =
      testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0, reachedMain = 0, told = 0, silent = 0;
  FailureKinds kinds;
  // One folder for a run of launches: it is checked unchanged after each.
  AppFolder* app = nullptr;
  for (int launch = 0; launch < launches; ++launch) {
    if (launch % 50 == 0) {
      delete app;
      app = new AppFolder();
      app->privateRuntime("jre\\");
      app->javaClass("app/Main", "main");
    }
    std::string ini = mutator.text(settings[mutator.below(settings.size())],
                                   1 + static_cast<int>(mutator.below(4)));
    std::string bmp = mutator.bitmap(bitmaps[mutator.below(bitmaps.size())]);
    // Half the launches keep the settings whole and vary only the splash.
    if (launch % 2 == 0)
      ini = settings[launch / 2 % settings.size()];
    app->settings(ini);
    app->write("splash.bmp", bmp);
    int before = result->total_part_count();
    LaunchOutcome outcome = app->launchWith(launch % 7 == 0 ? " -nosplash a \"b c\"" : " x");
    if (result->total_part_count() != before) {
      ++failed;
      kinds.count(result, before);
      keepInput(faults ? faults : "", launch, ini, bmp);
    }
    if (outcome.log.has("main"))
      ++reachedMain;
    else if (!outcome.told().empty())
      ++told;
    else
      ++silent;
  }
  delete app;
  printf("campaign: %d launches (seed %u): %d reached main, %d told a failure, %d ended "
         "silently; %d launches failed a check (%d hung, %d crashed, %d not as the check tool "
         "predicted, %d other)\n",
         launches, seed, reachedMain, told, silent, failed, kinds.hangs, kinds.crashes,
         kinds.mismatches, kinds.others);
}

}  // namespace
