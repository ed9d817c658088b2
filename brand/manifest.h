#ifndef PELLWORTH_BRAND_MANIFEST_H_
#define PELLWORTH_BRAND_MANIFEST_H_

#include <string>

// What a launcher's manifest says of it. Texts are UTF-8.
struct ManifestFacts {
  bool amd64 = true;         // the architecture, for itself and the common controls
  bool arm64 = false;        // (ARM64 before amd64)
  std::string name;          // the identity's name (manifestIdentityName)
  std::string version;       // four numbers, without leading zeros
  std::string description;   // the product's name, as text
  bool dpiAware = true;      // per-monitor DPI awareness
};

// The identity of a brand: Pellworth's own for the default name, product
// and company, else Company.Product.Name in the letters and digits that an
// assembly name may hold for certain ("Application" when none is left).
std::string manifestIdentityName(const std::string& company, const std::string& product,
                                 const std::string& name);

// The manifest's bytes (UTF-8), from the template that the build uses too.
std::string manifestText(const ManifestFacts& facts);

#endif  // PELLWORTH_BRAND_MANIFEST_H_
