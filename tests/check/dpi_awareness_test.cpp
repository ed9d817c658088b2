#include "check/formats/dpi_awareness.h"

#include "gtest/gtest.h"

namespace {

std::string manifestWith(const std::string& settings) {
  return "<?xml version=\"1.0\"?><assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\">"
         "<application><windowsSettings>" +
         settings + "</windowsSettings></application></assembly>";
}

// A dpiAwareness element decides alone once it is there: bogus or empty, next to a dpiAware of
// true, it still gives kUnaware. Letter case, surrounding blanks and a namespace prefix make no
// difference, and an element inside a comment does not count.
TEST(DpiAwareness, WhatWindowsMakesOfTheManifest) {
  struct Case {
    const char* settings;
    DpiMode effective;
  } cases[] = {
      {"", DpiMode::kUnaware},
      {"<dpiAware>true</dpiAware>", DpiMode::kSystem},
      {"<dpiAware> True </dpiAware>", DpiMode::kSystem},
      {"<dpiAware>true/pm</dpiAware>", DpiMode::kPerMonitor},
      {"<dpiAware>Per Monitor</dpiAware>", DpiMode::kPerMonitor},
      {"<dpiAware>false</dpiAware>", DpiMode::kUnaware},
      {"<ws:dpiAware xmlns:ws=\"x\">true</ws:dpiAware>", DpiMode::kSystem},
      // The 2016 element wins, its first known value counts.
      {"<dpiAware>true</dpiAware><dpiAwareness>PerMonitorV2, PerMonitor</dpiAwareness>",
       DpiMode::kPerMonitorV2},
      {"<dpiAwareness>bogus, system</dpiAwareness>", DpiMode::kSystem},
      {"<dpiAware>true</dpiAware><dpiAwareness>bogus</dpiAwareness>", DpiMode::kUnaware},
      {"<dpiAware>true</dpiAware><dpiAwareness/>", DpiMode::kUnaware},
      {"<!-- <dpiAware>true</dpiAware> -->", DpiMode::kUnaware},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    EXPECT_EQ(dpiAwarenessOfManifest(manifestWith(c.settings)).effective, c.effective);
  }
}

TEST(DpiAwareness, KeepsTheElementsAsWritten) {
  DpiAwareness dpi = dpiAwarenessOfManifest(
      manifestWith("<dpiAware>\r\n true/PM </dpiAware><dpiAwareness>PerMonitor</dpiAwareness>"));
  EXPECT_TRUE(dpi.dpiAwareFound);
  // The line break and blanks around the text go, its letter case stays.
  EXPECT_EQ(dpi.dpiAware, "true/PM");
  EXPECT_TRUE(dpi.dpiAwarenessFound);
  EXPECT_EQ(dpi.dpiAwareness, "PerMonitor");
  DpiAwareness none = dpiAwarenessOfManifest("");
  EXPECT_FALSE(none.dpiAwareFound);
  EXPECT_FALSE(none.dpiAwarenessFound);
  // An element left open is not read.
  EXPECT_FALSE(dpiAwarenessOfManifest("<dpiAware>true").dpiAwareFound);
}

}  // namespace
