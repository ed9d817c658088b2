#include "brand/manifest.h"

#include "brand/brand_defaults.h"
#include "brand/manifest_template.h"

namespace {

std::string lettersAndDigits(const std::string& text) {
  std::string kept;
  for (char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
      kept += c;
  }
  return kept;
}

// Element text: the brand's texts hold no double quote and no control
// character (brand_options.cpp), so these three are all there is to escape.
std::string xmlText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else
      escaped += c;
  }
  return escaped;
}

void replaceAll(std::string* text, const std::string& placeholder, const std::string& value) {
  for (size_t at = text->find(placeholder); at != std::string::npos;
       at = text->find(placeholder, at + value.size()))
    text->replace(at, placeholder.size(), value);
}

}  // namespace

std::string manifestIdentityName(const std::string& company, const std::string& product,
                                 const std::string& name) {
  if (name == kDefaultName && product == kDefaultProduct && company == kDefaultCompany)
    return "Microsoft.Windows.PellworthJavaClassLoader";
  std::string joined;
  for (const std::string* text : {&company, &product, &name}) {
    std::string part = lettersAndDigits(*text);
    if (part.empty())
      continue;
    if (!joined.empty())
      joined += '.';
    joined += part;
  }
  return joined.empty() ? "Application" : joined;
}

std::string manifestText(const ManifestFacts& facts) {
  // The values go in one by one, each after the placeholders before it, so
  // that an @ in a brand's text is never taken for a placeholder.
  std::string text = kManifestTemplate;
  replaceAll(&text, "@PELLWORTH_MANIFEST_DPI@", facts.dpiAware ? kManifestDpiBlock : "");
  replaceAll(&text, "@PELLWORTH_ARCHITECTURE@", facts.arm64   ? "arm64"
                                                 : facts.amd64 ? "amd64"
                                                               : "X86");
  replaceAll(&text, "@PELLWORTH_MANIFEST_VERSION@", facts.version);
  replaceAll(&text, "@PELLWORTH_MANIFEST_NAME@", facts.name);
  replaceAll(&text, "@PELLWORTH_MANIFEST_DESCRIPTION@", xmlText(facts.description));
  return text;
}
