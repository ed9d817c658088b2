#include "config/display_settings.h"

#include "common/settings_file.h"
#include "config/settings_schema.h"

void readSplashSettings(const char* settingsFile, const SettingTokens& tokens,
                        LaunchObserver* observer, AnsiString* bitmapPath, bool* shadow) {
  AnsiString shadowSetting;
  // Either failure leaves its value empty: no splash, or no shadow.
  readExpandedSetting(settingsFile, settings::kSplashScreen, tokens, observer, bitmapPath);
  readObservedSetting(settingsFile, settings::kSplashScreenShadow, observer, &shadowSetting);
  *shadow = shadowSetting == settings::kTrue;
}
