#ifndef PELLWORTH_CHECK_REFUSED_OPTIONS_H_
#define PELLWORTH_CHECK_REFUSED_OPTIONS_H_

#include <string>

// VM options that Java dropped: from which feature release the VM warns
// about one (deprecated, or ignored with "support was removed") and from
// which it refuses it ("Unrecognized VM option", "Unrecognized option").
struct RefusedOptionRow {
  const char* name;  // -XX flag name, or a whole option ("-Xincgc"), or a prefix ending in ':'
  int warnsFrom;     // 0: it never warns before it is refused
  int refusedFrom;   // 0: not refused in any release known here
};

extern const RefusedOptionRow kRefusedOptions[];
extern const int kRefusedOptionCount;

enum class OptionFate : unsigned char { kAccepted, kWarned, kRefused };

// The row that `option` (as the VM gets it) falls under, or null.
const RefusedOptionRow* refusedOptionRowOf(const std::string& option);

// What a VM of feature release `feature` (8, 17, 25...) does with the row's option.
OptionFate optionFateIn(const RefusedOptionRow& row, int feature);

#endif  // PELLWORTH_CHECK_REFUSED_OPTIONS_H_
