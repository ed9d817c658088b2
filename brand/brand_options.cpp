#include "brand/brand_options.h"

#include <algorithm>

#include "brand/bytes.h"
#include "pe/utf8.h"

const char kBrandUsage[] =
    "usage: pellworth-brand [--name NAME] [--icon FILE.ico] [--version A.B.C.D]\n"
    "                       [--product TEXT] [--company TEXT] [--description TEXT]\n"
    "                       [--copyright TEXT] [--download-page URL] [--dpi-aware yes|no]\n"
    "                       IN.exe OUT.exe\n"
    "Writes OUT.exe, a copy of the Pellworth launcher IN.exe with that name, icon,\n"
    "version details, manifest and download page. Options not given take the\n"
    "default launcher's values; without --icon the input's icon is kept.\n";

namespace {

// The checks of a branded build (cmake/branding.cmake), in its order and
// words, naming the option.
bool checkText(const std::string& label, const std::string& value, std::string* error) {
  if (value.find('"') != std::string::npos) {
    *error = label + " holds a double quote, which the version information cannot store: "
             "give it without one (got '" + value + "')";
    return false;
  }
  for (char c : value) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) {
      *error = label + " holds a control character (a line feed or a tab, for example), "
               "which the version information cannot store";
      return false;
    }
  }
  Utf16 units;
  if (!utf8ToUtf16(value, &units)) {
    *error = label + " is not UTF-8 text, which the version information stores as Unicode";
    return false;
  }
  return true;
}

bool checkName(const std::string& label, const std::string& value, std::string* error) {
  if (!checkText(label, value, error))
    return false;
  // The name is given without .exe, which the tool adds: "Acme.exe" would
  // name the file Acme.exe.exe.
  std::string end = value.size() >= 4 ? value.substr(value.size() - 4) : std::string();
  for (char& c : end)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (value.empty() || value.find_first_of("\\/:*?<>|") != std::string::npos ||
      value.back() == '.' || value.back() == ' ' || end == ".exe") {
    *error = label + " must be a Windows file name without .exe: not empty, none of "
             "\\ / : * ? < > |, and no dot or space at the end (got '" + value + "')";
    return false;
  }
  return true;
}

bool checkVersion(const std::string& label, const std::string& value, uint16_t numbers[4],
                  std::string* error) {
  if (!checkText(label, value, error))
    return false;
  std::string parts[4];
  int part = 0;
  bool wellFormed = !value.empty();
  for (char c : value) {
    if (c == '.') {
      wellFormed = wellFormed && !parts[part].empty() && part < 3;
      if (!wellFormed)
        break;
      ++part;
    } else if (c >= '0' && c <= '9') {
      parts[part] += c;
    } else {
      wellFormed = false;
      break;
    }
  }
  if (!wellFormed || part != 3 || parts[3].empty()) {
    *error = label + " must be four numbers, like 1.0.0.0 (got '" + value + "')";
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    std::string digits = parts[i].substr(std::min(parts[i].find_first_not_of('0'),
                                                  parts[i].size() - 1));
    if (digits.size() > 5 || std::stoul(digits) > 65535) {
      *error = label + ": " + digits + " is above 65535, the largest number that a part of a "
               "version can hold (got '" + value + "')";
      return false;
    }
    numbers[i] = static_cast<uint16_t>(std::stoul(digits));
  }
  return true;
}

bool checkAddress(const std::string& label, const std::string& value, std::string* error) {
  if (!checkText(label, value, error))
    return false;
  if (value.empty()) {
    *error = label + " must not be empty: give the address of a download page";
    return false;
  }
  if (value.find('%') != std::string::npos) {
    *error = label + " holds a percent sign, which the message's format would read as a "
             "placeholder: give the address without one (got '" + value + "')";
    return false;
  }
  for (char c : value) {
    if (static_cast<unsigned char>(c) > 0x7E) {
      *error = label + " holds a character outside ASCII, which the message, shown in the "
               "system's ANSI code page, cannot hold for every user: give the address in "
               "ASCII (got '" + value + "')";
      return false;
    }
  }
  if (value.size() > 512) {
    *error = label + " is longer than 512 characters, more than the message can show (got " +
             std::to_string(value.size()) + ")";
    return false;
  }
  return true;
}

}  // namespace

bool parseBrandOptions(const std::vector<std::string>& arguments, BrandOptions* options,
                       bool* help, std::string* error) {
  *help = false;
  std::vector<std::string> files;
  bool optionsEnd = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    if (optionsEnd || argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
      files.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnd = true;
      continue;
    }
    if (argument == "--help") {
      *help = true;
      return true;
    }
    std::string option = argument;
    std::string value;
    size_t equals = argument.find('=');
    if (equals != std::string::npos) {
      option = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    static const char* const kOptions[] = {"--name", "--icon", "--version", "--product",
                                           "--company", "--description", "--copyright",
                                           "--download-page", "--dpi-aware"};
    bool known = false;
    for (const char* name : kOptions)
      known = known || option == name;
    if (!known) {
      *error = "unknown option " + option;
      return false;
    }
    if (equals == std::string::npos) {
      if (i + 1 >= arguments.size()) {
        *error = option + " needs a value";
        return false;
      }
      value = arguments[++i];
    }
    bool ok = true;
    if (option == "--name") {
      ok = checkName(option, value, error);
      options->name = value;
    } else if (option == "--icon") {
      ok = checkText(option, value, error);
      if (ok && value.empty()) {
        *error = "--icon needs the path of an .ico file";
        ok = false;
      }
      options->icon = value;
    } else if (option == "--version") {
      ok = checkVersion(option, value, options->versionNumbers, error);
      options->version = value;
    } else if (option == "--download-page") {
      ok = checkAddress(option, value, error);
      options->downloadPage = value;
    } else if (option == "--dpi-aware") {
      ok = value == "yes" || value == "no";
      if (!ok)
        *error = "--dpi-aware must be yes or no (got '" + value + "')";
      options->dpiAware = value == "yes";
    } else {
      ok = checkText(option, value, error);
      std::string* text = option == "--product"   ? &options->product
                          : option == "--company" ? &options->company
                          : option == "--description" ? &options->description
                                                      : &options->copyright;
      *text = value;
    }
    if (!ok)
      return false;
  }
  if (files.size() != 2) {
    *error = files.size() < 2 ? "give the launcher to brand and the file to write"
                              : "more than two files given: " + files[2];
    return false;
  }
  options->input = files[0];
  options->output = files[1];
  return true;
}
