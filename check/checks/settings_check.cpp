#include "check/checks/settings_check.h"

#include <windows.h>

#include "base/ascii.h"
#include "check/formats/file_io.h"
#include "check/formats/class_file.h"
#include "check/formats/text_encoding.h"
#include "common/download_page.h"
#include "config/settings_schema.h"

namespace {

// The value of `name` as the settings file holds it, before the profile
// function drops the quotes around a whole value (a section's lines come as
// they are); "" without one.
std::string valueAsWritten(const std::string& settingsFile, const SettingName& name) {
  std::vector<char> buffer(1 << 16);
  DWORD count = 0;
  for (;;) {
    count = GetPrivateProfileSectionA(name.section, buffer.data(),
                                      static_cast<DWORD>(buffer.size()), settingsFile.c_str());
    // size - 2 means the lines may have been cut off.
    if (count + 2 < buffer.size() || buffer.size() >= (1u << 26))
      break;
    buffer.resize(buffer.size() * 2);
  }
  std::string lines(buffer.data(), count);
  std::string wanted = lowerAscii(std::string(name.key)) + "=";
  for (size_t at = 0; at < lines.size();) {
    size_t end = lines.find('\0', at);
    if (end == std::string::npos)
      end = lines.size();
    std::string line = lines.substr(at, end - at);
    at = end + 1;
    if (lowerAscii(line.substr(0, wanted.size())) == wanted)
      return line.substr(wanted.size());
  }
  return std::string();
}

}  // namespace

bool checkSettingsFileFound(const PlanRecord& plan, Findings* findings) {
  if (plan.settingsFile.empty())
    return false;
  bool found = isFile(plan.settingsFile);
  if (!found)
    findings->problem(FindingKind::kSettingsMissing, "no settings file " + plan.settingsFile);
  return found;
}

void checkSettingsText(const PlanRecord& plan, const std::vector<std::string>& vmOptions,
                       Findings* findings) {
  // A value that is nothing but one quoted text loses its quotes as it is
  // read, and then splits at its spaces, also at one that a variable brings.
  const SettingFact* parameters = plan.setting(settings::kVmParameters);
  if (parameters && parameters->value.find_first_of(" %") != std::string::npos) {
    std::string written = valueAsWritten(plan.settingsFile, settings::kVmParameters);
    if (written.size() >= 2 && (written[0] == '"' || written[0] == '\'') &&
        written.back() == written[0] && written.substr(1, written.size() - 2) == parameters->value)
      findings->note(FindingKind::kQuotedValue,
                     "Virtual Machine Parameters " + written +
                         " is read without its outer quotes, so it splits at each space in it "
                         "or in a %NAME% it holds; begin it with another option, as in "
                         "-Xmx256m " + written);
  }

  // The first option is the class path, whole; the others come from the split.
  for (size_t i = 1; i < vmOptions.size(); ++i) {
    const std::string& option = vmOptions[i];
    if (option.find('"') == std::string::npos)
      continue;
    // An even count: the quotes stayed inside one option; an odd one: a
    // space between them split it.
    size_t quotes = 0;
    for (char c : option)
      quotes += c == '"';
    findings->problem(
        FindingKind::kVmOptionQuote,
        "VM option " + option + " holds a double quote that does not start it: " +
            (quotes % 2 == 0
                 ? "the VM gets the quotes as part of the value, " + option +
                       "; leave them out, or put them around the whole option"
                 : "a space inside the quotes split the option, and the VM gets " + option +
                       " with its quote; put the quotes around the whole option instead"));
  }
  Bytes bytes;
  if (!plan.settingsFile.empty() && readWholeFile(plan.settingsFile, &bytes, 16 << 20) &&
      looksLikeUtf8(bytes))
    findings->problem(FindingKind::kUtf8Settings,
                      plan.settingsFile +
                          " is saved as UTF-8; the launcher reads it in the ANSI code page");
}

void noteDefaultDownloadPage(const PlanRecord& plan, const std::string& downloadPage,
                             Findings* findings) {
  int minimum = isOpenVersionBound(plan.minimum) ? 0 : featureReleaseOf(plan.minimum);
  if (minimum <= 8 || (!downloadPage.empty() && downloadPage != PELLWORTH_DEFAULT_DOWNLOAD_PAGE))
    return;
  findings->note(FindingKind::kDownloadPage,
                 "Minimum Version is " + std::string(formatJavaVersion(plan.minimum).c_str()) +
                     ", but the message for a missing runtime sends users to the default "
                     "download page " PELLWORTH_DEFAULT_DOWNLOAD_PAGE ", which offers Java 8: "
                     "give the launcher a page that offers Java " + std::to_string(minimum) +
                     " (pellworth-brand --download-page URL)");
}
