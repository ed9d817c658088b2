// Prints what settings files read for every name that the launch asks for
// and every name of the hand-made cases, one line each, in a form that the
// differential test compares:
//   settings_dump --text FILE...   through readSettingText (any platform)
//   settings_dump --api FILE...    through readSetting, that is
//                                  GetPrivateProfileStringA (Windows)
//   settings_dump --write-cases FOLDER   writes the hand-made cases' files
#include <stdio.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/settings_schema.h"
#include "config/settings_text.h"
#include "tests/config/settings_text_cases.h"
#ifdef _WIN32
#include "common/settings_file.h"
#endif

namespace {

using Name = std::pair<std::string, std::string>;

std::set<Name> names() {
  std::set<Name> all;
  for (const SettingName* name :
       {&settings::kClassPath, &settings::kVmParameters, &settings::kMainClass,
        &settings::kMinimumVersion, &settings::kMaximumVersion, &settings::kSplashScreen,
        &settings::kSplashScreenShadow})
    all.insert({name->section, name->key});
  for (const SettingsTextCase& c : settings_text_cases::all())
    all.insert({c.section, c.key});
  return all;
}

bool readFile(const char* path, std::string* bytes) {
  FILE* file = fopen(path, "rb");
  if (!file)
    return false;
  char buffer[1 << 16];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes->append(buffer, count);
  fclose(file);
  return true;
}

// Printable ASCII as it is, every other byte (and the backslash) as \xNN.
std::string escaped(const char* text, int length) {
  std::string out;
  for (int i = 0; i < length; ++i) {
    unsigned char c = text[i];
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[5];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

int writeCases(const std::string& folder) {
  for (const SettingsTextCase& c : settings_text_cases::all()) {
    std::string path = folder + "/" + c.file + ".ini";
    FILE* file = fopen(path.c_str(), "wb");
    if (!file || fwrite(c.bytes.data(), 1, c.bytes.size(), file) != c.bytes.size() ||
        fclose(file) != 0) {
      fprintf(stderr, "settings_dump: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--write-cases")
    return writeCases(argv[2]);
  bool api = argc >= 2 && std::string(argv[1]) == "--api";
  if (argc < 2 || (!api && std::string(argv[1]) != "--text")) {
    fprintf(stderr, "usage: settings_dump --text|--api FILE... | --write-cases FOLDER\n");
    return 2;
  }
#ifndef _WIN32
  if (api) {
    fprintf(stderr, "settings_dump: --api reads through Windows\n");
    return 2;
  }
#endif
  std::set<Name> all = names();
  for (int i = 2; i < argc; ++i) {
    std::string bytes;
    if (!api && !readFile(argv[i], &bytes)) {
      fprintf(stderr, "settings_dump: cannot read %s\n", argv[i]);
      return 1;
    }
    // The file by its name alone: the API looks for a bare name in the
    // Windows folder, so the API's side is given .\NAME.
    const char* shown = argv[i];
    for (const char* at = argv[i]; *at; ++at) {
      if (*at == '\\' || *at == '/')
        shown = at + 1;
    }
    for (const Name& name : all) {
      AnsiString value;
      bool read;
#ifdef _WIN32
      if (api)
        read = readSetting(argv[i], name.first.c_str(), name.second.c_str(), &value);
      else
#endif
        read = readSettingText(reinterpret_cast<const unsigned char*>(bytes.data()),
                               bytes.size(), name.first.c_str(), name.second.c_str(), &value);
      if (!read) {
        fprintf(stderr, "settings_dump: out of memory\n");
        return 1;
      }
      // Long names are shown by their length: the file and value tell enough.
      std::string key = name.second.size() > 40 ? std::to_string(name.second.size()) + " characters"
                                                : name.second;
      printf("%s [%s] %s = %s\n", shown, name.first.c_str(), key.c_str(),
             escaped(value.c_str(), value.length()).c_str());
    }
  }
  return 0;
}
