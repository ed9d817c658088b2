#include "common/main_form.h"

bool launchesMainForm(int feature, bool preview, MainForm form) {
  if (form == MainForm::kStaticWithArguments)
    return true;
  return feature >= kMainFormsFeature || (preview && feature >= kMainFormsPreviewFeature);
}

bool previewEnabled(const StringList& vmOptions) {
  for (int i = 0; i < vmOptions.count(); ++i) {
    if (vmOptions.at(i) == "--enable-preview")
      return true;
  }
  return false;
}
