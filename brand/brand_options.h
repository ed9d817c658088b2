#ifndef PELLWORTH_BRAND_BRAND_OPTIONS_H_
#define PELLWORTH_BRAND_BRAND_OPTIONS_H_

#include <stdint.h>

#include <string>
#include <vector>

#include "brand/brand_defaults.h"

// A brand as the command line gives it; what is not given is the default
// build's. Texts are UTF-8, as the command line has them.
struct BrandOptions {
  std::string name = kDefaultName;
  std::string icon;  // an .ico file; empty keeps the input's icon
  std::string version = kDefaultVersion;
  uint16_t versionNumbers[4] = {1, 0, 0, 0};
  std::string product = kDefaultProduct;
  std::string company = kDefaultCompany;
  std::string description = kDefaultDescription;
  std::string copyright = kDefaultCopyright;
  std::string downloadPage = kDefaultDownloadPage;
  bool dpiAware = true;
  std::string input;
  std::string output;
};

// Reads the arguments after the program's name. False with `error` for an
// unknown option, a missing value or file, or a value that a branded build
// refuses too (a message that names the option); true with `help` set for
// --help.
bool parseBrandOptions(const std::vector<std::string>& arguments, BrandOptions* options,
                       bool* help, std::string* error);

extern const char kBrandUsage[];

#endif  // PELLWORTH_BRAND_BRAND_OPTIONS_H_
