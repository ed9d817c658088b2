/*
 * Joins fixed launch settings with the caller's lines, which extend the last section.
 */
#include "tests/hardening/launchable_settings.h"

std::string launchableSettings(const std::string& runtimeLines) {
  return "[Class Path]\r\nClass Path=classes\r\n\r\n[Java Runtime Environment]\r\n"
         "Main Class=app.Main\r\n" +
         runtimeLines;
}
