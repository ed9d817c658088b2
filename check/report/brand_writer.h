#ifndef PELLWORTH_CHECK_BRAND_REPORT_H_
#define PELLWORTH_CHECK_BRAND_REPORT_H_

#include <string>

#include "check/report/json_writer.h"
#include "check/formats/brand_reader.h"

// A launcher's brand in the two reports: its lines of the text report (in
// the ANSI code page) and its member "brand" of the JSON object. The download
// page is the exe's own, or "" for the default one.
void writeBrandText(std::string* out, const LauncherBrand& brand, const std::string& downloadPage);
void writeBrandJson(JsonWriter* json, const LauncherBrand& brand);

#endif  // PELLWORTH_CHECK_BRAND_REPORT_H_
