#ifndef PELLWORTH_BRAND_BRAND_DEFAULTS_H_
#define PELLWORTH_BRAND_BRAND_DEFAULTS_H_

// The default build's brand, which every option that is not given keeps
// (the defaults of cmake/launcher.cmake and cmake/download_page.cmake).
constexpr char kDefaultName[] = "pellworth";
constexpr char kDefaultVersion[] = "1.0.0.0";
constexpr char kDefaultProduct[] = "Pellworth";
constexpr char kDefaultCompany[] = "Pellworth";
constexpr char kDefaultDescription[] = "Pellworth Java application launcher";
constexpr char kDefaultCopyright[] = "Copyright (C) 2026 The Pellworth developers. MIT License";
constexpr char kDefaultDownloadPage[] = "https://www.java.com/download/";
// The release that this tool comes with (CHANGELOG.md's newest), which
// --help names.
constexpr char kBrandToolRelease[] = "1.0.0";

#endif  // PELLWORTH_BRAND_BRAND_DEFAULTS_H_
