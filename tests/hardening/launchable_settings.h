#ifndef PELLWORTH_TESTS_HARDENING_LAUNCHABLE_SETTINGS_H_
#define PELLWORTH_TESTS_HARDENING_LAUNCHABLE_SETTINGS_H_

#include <string>

// Settings that launch app.Main from the classes folder, with more lines for
// the [Java Runtime Environment] section.
std::string launchableSettings(const std::string& runtimeLines = std::string());

#endif  // PELLWORTH_TESTS_HARDENING_LAUNCHABLE_SETTINGS_H_
