#include "check/checks/refused_options.h"

#include <string.h>

// From the JDK's release notes and its VM's table of dropped flags; every
// bound that a VM of 17 or 25 shows is held against those VMs by a test.
// Flags made obsolete without a release to expire in were all expired in 17.
const RefusedOptionRow kRefusedOptions[] = {
    // The permanent generation: gone in 8, ignored with a warning until 17.
    {"PermSize", 8, 17},
    {"MaxPermSize", 8, 17},
    {"CMSPermGenSweepingEnabled", 8, 17},
    // The CMS collector: deprecated in 9, removed in 14, its flags expired in 17.
    {"UseConcMarkSweepGC", 9, 17},
    {"CMSClassUnloadingEnabled", 9, 17},
    {"CMSInitiatingOccupancyFraction", 9, 17},
    {"UseCMSInitiatingOccupancyOnly", 9, 17},
    {"CMSParallelRemarkEnabled", 9, 17},
    {"CMSScavengeBeforeRemark", 9, 17},
    {"CMSIncrementalMode", 8, 17},
    {"CMSIncrementalPacing", 8, 17},
    {"-Xincgc", 8, 9},
    {"UseParNewGC", 9, 11},
    {"UseParallelOldGC", 14, 16},
    {"ExplicitGCInvokesConcurrentAndUnloadsClasses", 9, 17},
    // Java 8's GC logging, replaced by -Xlog in 9: these went at once ...
    {"PrintGCDateStamps", 0, 9},
    {"PrintGCTimeStamps", 0, 9},
    {"PrintGCApplicationStoppedTime", 0, 9},
    {"PrintGCApplicationConcurrentTime", 0, 9},
    {"PrintTenuringDistribution", 0, 9},
    {"PrintHeapAtGC", 0, 9},
    {"PrintAdaptiveSizePolicy", 0, 9},
    {"PrintReferenceGC", 0, 9},
    {"UseGCLogFileRotation", 0, 9},
    {"NumberOfGCLogFiles", 0, 9},
    {"GCLogFileSize", 0, 9},
    // ... these are still taken, as -Xlog, with a warning.
    {"PrintGC", 9, 0},
    {"PrintGCDetails", 9, 0},
    {"-Xloggc:", 9, 0},
    // Class loading traces, -Xlog:class+load from 9.
    {"TraceClassLoading", 9, 17},
    {"TraceClassUnloading", 9, 17},
    {"TraceClassResolution", 9, 17},
    // Long obsolete.
    {"UseSplitVerifier", 8, 17},
    {"UseCompressedStrings", 7, 17},
    {"UseStringCache", 7, 17},
    {"UseFastAccessorMethods", 9, 17},
    {"AggressiveOpts", 11, 13},
    {"UseBiasedLocking", 15, 19},
    {"AlwaysLockClassLoader", 17, 19},
    {"-Xverify:none", 13, 0},
    {"-Xdebug", 22, 0},
};
const int kRefusedOptionCount = sizeof(kRefusedOptions) / sizeof(kRefusedOptions[0]);

namespace {

const char kFlagPrefix[] = "-XX:";

// The flag that -XX:+Name, -XX:-Name or -XX:Name=value sets.
std::string flagNameOf(const std::string& option) {
  if (option.compare(0, sizeof(kFlagPrefix) - 1, kFlagPrefix) != 0)
    return std::string();
  size_t start = sizeof(kFlagPrefix) - 1;
  if (start < option.size() && (option[start] == '+' || option[start] == '-'))
    ++start;
  return option.substr(start, option.find('=', start) - start);
}

}  // namespace

const RefusedOptionRow* refusedOptionRowOf(const std::string& option) {
  std::string flag = flagNameOf(option);
  for (int i = 0; i < kRefusedOptionCount; ++i) {
    const RefusedOptionRow& row = kRefusedOptions[i];
    size_t length = strlen(row.name);
    if (row.name[0] != '-' ? flag == row.name
                           : row.name[length - 1] == ':' ? option.compare(0, length, row.name) == 0
                                                         : option == row.name)
      return &row;
  }
  return nullptr;
}

OptionFate optionFateIn(const RefusedOptionRow& row, int feature) {
  if (row.refusedFrom && feature >= row.refusedFrom)
    return OptionFate::kRefused;
  if (row.warnsFrom && feature >= row.warnsFrom)
    return OptionFate::kWarned;
  return OptionFate::kAccepted;
}
