#ifndef PELLWORTH_TESTS_SUPPORT_LAUNCHER_KIND_H_
#define PELLWORTH_TESTS_SUPPORT_LAUNCHER_KIND_H_

#include <string>
#include <vector>

// Whether the exe is a console program (PE subsystem 3), as the console
// twin is; false for the windowed launcher and for what is no PE image.
bool isConsoleProgram(const std::string& exePath);

// What the console twin writes for a failure whose box shows `boxText`: the
// text, with a line feed unless it ends in one.
std::string consoleLine(const std::string& boxText);

// What a launcher of that kind tells for failures whose boxes show these
// texts: the texts (windowed), or each as its console line.
std::vector<std::string> toldFor(bool console, const std::vector<std::string>& boxTexts);

#endif  // PELLWORTH_TESTS_SUPPORT_LAUNCHER_KIND_H_
