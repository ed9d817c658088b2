#include "common/launch_failure.h"

#include <string>
#include <vector>

#include "common/error_report.h"
#include "gtest/gtest.h"

namespace {

// Shared by the callback and the ownership test, which clears it first so that its count of
// releases starts at zero.
std::vector<std::string> released;

void recordRelease(void* owner, void* object, const char* text) {
  released.push_back(std::string(static_cast<const char*>(owner)) + "/" +
                     static_cast<const char*>(object) + "/" + text);
}

TEST(LaunchFailure, KnowsWhatKindOfEndItIs) {
  LaunchFailure none;
  EXPECT_FALSE(none.failed());
  EXPECT_FALSE(none.isMessage());
  LaunchFailure silent = LaunchFailure::silent();
  EXPECT_TRUE(silent.failed());
  EXPECT_TRUE(silent.isSilent());
  EXPECT_FALSE(silent.isMessage());
  LaunchFailure message = LaunchFailure::message(Message::kVmLibraryLoad, "C:\\jvm.dll", 193);
  EXPECT_TRUE(message.failed());
  EXPECT_TRUE(message.isMessage());
  EXPECT_EQ(message.shownMessage(), Message::kVmLibraryLoad);
  EXPECT_STREQ(message.text(), "C:\\jvm.dll");
  EXPECT_EQ(message.code(), 193);
}

// A failure that owns its text keeps it through every move and gives it back
// once, when the last holder goes.
TEST(LaunchFailure, OwnedTextSurvivesMovesAndIsReleasedOnce) {
  released.clear();
  char owner[] = "env";
  char object[] = "string";
  {
    LaunchFailure first = LaunchFailure::message(Message::kMainClassNotFound, "app/Main");
    first.releaseTextWith(recordRelease, owner, object);
    LaunchFailure second(static_cast<LaunchFailure&&>(first));
    // The move leaves the source as no failure, so its destructor has nothing left to release.
    EXPECT_FALSE(first.failed());
    LaunchFailure third;
    third = static_cast<LaunchFailure&&>(second);
    EXPECT_STREQ(third.text(), "app/Main");
    AnsiString text = formatFailure(third);
    EXPECT_STREQ(text.c_str(), "Could not find the main class app/Main.\n");
    EXPECT_TRUE(released.empty());
    // Overwriting a failure gives back what it held.
    third = LaunchFailure::silent();
    EXPECT_EQ(released, std::vector<std::string>({"env/string/app/Main"}));
  }
  // first, second and third are gone by now, and still the text was released once, by the
  // overwrite.
  EXPECT_EQ(released.size(), 1u);

  AnsiString phrase("minimum 1.8");
  LaunchFailure owning =
      LaunchFailure::messageOwning(Message::kJreNotFound, static_cast<AnsiString&&>(phrase));
  EXPECT_TRUE(phrase.empty());
  LaunchFailure moved(static_cast<LaunchFailure&&>(owning));
  EXPECT_STREQ(moved.text(), "minimum 1.8");
  // An empty phrase, such as one that memory could not be had for, holds none.
  LaunchFailure empty = LaunchFailure::messageOwning(Message::kJreNotFound, AnsiString());
  // text() gives an empty string here, not null, and the wording keeps its parentheses with
  // nothing between them.
  EXPECT_STREQ(empty.text(), "");
  EXPECT_STREQ(formatFailure(empty).c_str(),
               "Java Runtime Environment (JRE) not found. Please download and install JRE () "
               "from: \nhttps://www.java.com/download/");
}

}  // namespace
