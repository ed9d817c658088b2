#ifndef PELLWORTH_COMMON_MAIN_FORM_H_
#define PELLWORTH_COMMON_MAIN_FORM_H_

#include "base/string_list.h"

// The main methods that the java command launches, in the order it looks
// for them: a main(String[]) before a main(), static before instance.
enum class MainForm : unsigned char {
  kStaticWithArguments,    // static main(String[]), what every Java launches
  kInstanceWithArguments,  // main(String[]) on a new object
  kStaticWithoutArguments,
  kInstanceWithoutArguments,
};

// The first Java that launches the other forms without asking; from the one
// before the preview, only with --enable-preview.
const int kMainFormsFeature = 25;
const int kMainFormsPreviewFeature = 21;

// Whether a runtime whose feature version is `feature` (17, 21, 25; 1 for a
// "1.8") launches `form`, with `preview` set when --enable-preview is among
// the VM options.
bool launchesMainForm(int feature, bool preview, MainForm form);

// Whether --enable-preview is one of the VM options.
bool previewEnabled(const StringList& vmOptions);

#endif  // PELLWORTH_COMMON_MAIN_FORM_H_
