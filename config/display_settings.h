#ifndef PELLWORTH_CONFIG_DISPLAY_SETTINGS_H_
#define PELLWORTH_CONFIG_DISPLAY_SETTINGS_H_

#include "base/ansi_string.h"
#include "common/launch_observer.h"
#include "common/setting_expansion.h"

// The "Display" settings of `settingsFile`: the bitmap's path as written,
// its `tokens` expanded ("" for no splash), and whether a drop shadow is
// asked for. The splash is optional: a value that memory cannot be had for
// (to read or to expand) means no splash, or no shadow.
void readSplashSettings(const char* settingsFile, const SettingTokens& tokens,
                        LaunchObserver* observer, AnsiString* bitmapPath, bool* shadow);

#endif  // PELLWORTH_CONFIG_DISPLAY_SETTINGS_H_
