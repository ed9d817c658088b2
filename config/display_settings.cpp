#include "config/display_settings.h"

#include "common/settings_file.h"
#include "config/settings_schema.h"

void readSplashSettings(const char* settingsFile, const SettingTokens& tokens,
                        LaunchObserver* observer, AnsiString* bitmapPath, bool* shadow) {
  AnsiString shadowSetting;
  // Either failure leaves its value empty: no splash, or no shadow.
  if (readExpandedSetting(settingsFile, settings::kSplashScreen, tokens, observer, bitmapPath)
          .failed())
    bitmapPath->clear();
  if (readObservedSetting(settingsFile, settings::kSplashScreenShadow, observer, &shadowSetting)
          .failed())
    shadowSetting.clear();
  *shadow = shadowSetting == settings::kTrue;
}
