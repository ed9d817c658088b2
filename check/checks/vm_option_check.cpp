#include "check/checks/vm_option_check.h"

#include "check/formats/class_file.h"
#include "check/checks/refused_options.h"
#include "config/java_options.h"

namespace {

const int kOpenFeature = 1 << 30;

std::string releaseName(int feature) { return "Java " + std::to_string(feature); }

// Whether `token` is the value that a java-command-only option took after it
// (already told as that option's).
bool takenByJavaCommandOption(const PlanRecord& plan, const std::string& before,
                              const std::string& token) {
  for (const JavaOptionRewrite& rewrite : plan.javaOptions) {
    if (rewrite.rule == JavaOptionRule::kJavaCommandOnly && !rewrite.value.empty() &&
        rewrite.option == before && rewrite.value == token)
      return true;
  }
  return false;
}

// -Xmx, -Xms, -Xss, -Xmn written without their size.
bool isBareSizeOption(const std::string& option) {
  return option == "-Xmx" || option == "-Xms" || option == "-Xss" || option == "-Xmn";
}

std::string notAnOptionDetail(const std::string& before, const std::string& token) {
  std::string detail = "VM parameter " + token +
                       " is no option (it does not begin with -): the VM refuses it with "
                       "\"Unrecognized option: " + token + "\"";
  if (isBareSizeOption(before))
    return detail + "; it looks like the value of " + before + " before it: write " + before +
           token;
  if (!before.empty() && before[0] == '-' && before.find('=') != std::string::npos)
    return detail + "; it looks like the rest of " + before +
           ", split at a space: write the whole option in quotes, \"" + before + " " + token +
           "\"";
  return detail + "; a main class or program argument goes in its own setting";
}

std::string fateDetail(const std::string& option, const RefusedOptionRow& row) {
  std::string detail = "VM option " + option;
  if (row.refusedFrom)
    detail += " is refused from " + releaseName(row.refusedFrom) + " on";
  if (row.warnsFrom && (!row.refusedFrom || row.warnsFrom < row.refusedFrom))
    detail += std::string(row.refusedFrom ? ", and" : " is") + " deprecated or ignored with a " +
              "warning from " + releaseName(row.warnsFrom) +
              (row.refusedFrom ? " to " + releaseName(row.refusedFrom - 1) : " on");
  return detail;
}

}  // namespace

VmOptionJudge vmOptionJudgeOf(const PlanRecord& plan, const std::string& runtimeRelease) {
  VmOptionJudge judge;
  JavaVersion version;
  if (plan.runtimeSource == RuntimeSource::kPrivate && !runtimeRelease.empty())
    parseJavaVersion(runtimeRelease.c_str(), 0, &version);
  else if (plan.runtimeSource == RuntimeSource::kRegistered && plan.chosenRegistered >= 0)
    version = plan.registered[static_cast<size_t>(plan.chosenRegistered)].version;
  else if (plan.runtimeSource == RuntimeSource::kInstalled && plan.chosenInstalled >= 0)
    version = plan.installed[static_cast<size_t>(plan.chosenInstalled)].version;
  judge.runtime = featureReleaseOf(version);
  judge.minimum = isOpenVersionBound(plan.minimum) ? 0 : featureReleaseOf(plan.minimum);
  judge.maximum = isOpenVersionBound(plan.maximum) ? 0 : featureReleaseOf(plan.maximum);
  return judge;
}

bool checkVmOptions(const PlanRecord& plan, const std::vector<std::string>& vmOptions,
                    const VmOptionJudge& judge, Findings* findings) {
  bool refused = false;
  for (size_t i = 1; i < vmOptions.size(); ++i) {
    const std::string& option = vmOptions[i];
    const std::string& before = vmOptions[i - 1];
    if (!option.empty() && option[0] != '-') {
      if (!takenByJavaCommandOption(plan, before, option)) {
        findings->problem(FindingKind::kNotAnOption, notAnOptionDetail(before, option));
        refused = true;
      }
      continue;
    }

    const std::string classPathPrefix = kClassPathOption;
    if (option.compare(0, classPathPrefix.size(), classPathPrefix) == 0) {
      std::string written = option;
      for (const JavaOptionRewrite& rewrite : plan.javaOptions) {
        if (rewrite.rule == JavaOptionRule::kClassPath && rewrite.passed == option)
          written = rewrite.option + (rewrite.value.empty() ? "" : " " + rewrite.value);
      }
      findings->note(FindingKind::kClassPathReplaced,
                     "VM option " + written + " replaces the Class Path setting (the last "
                     "class path counts, as with java): the VM looks for classes in " +
                         option.substr(classPathPrefix.size()) + " only");
    }

    const RefusedOptionRow* row = refusedOptionRowOf(option);
    if (!row)
      continue;
    if (judge.runtime) {
      OptionFate fate = optionFateIn(*row, judge.runtime);
      std::string detail = fateDetail(option, *row) + "; the runtime at hand is " +
                           releaseName(judge.runtime);
      if (fate == OptionFate::kRefused) {
        findings->problem(FindingKind::kRefusedOption, detail + ", so the VM does not start");
        refused = true;
      } else if (fate == OptionFate::kWarned) {
        findings->note(FindingKind::kDroppedOption, detail + ", which warns about it and starts");
      }
      continue;
    }
    // No version at hand: the versions that the range lets in.
    int lowest = judge.minimum ? judge.minimum : 1;
    int highest = judge.maximum ? judge.maximum : kOpenFeature;
    std::string range = "the version range (" +
                        (judge.minimum ? releaseName(judge.minimum) : std::string("any")) +
                        " to " +
                        (judge.maximum ? releaseName(judge.maximum) : std::string("any")) + ")";
    if (row->refusedFrom && lowest >= row->refusedFrom) {
      findings->problem(FindingKind::kRefusedOption,
                        fateDetail(option, *row) + ": every version of " + range +
                            " refuses it, so the VM does not start");
      refused = true;
    } else if ((row->refusedFrom && highest >= row->refusedFrom) ||
               (row->warnsFrom && highest >= row->warnsFrom)) {
      findings->note(FindingKind::kDroppedOption,
                     fateDetail(option, *row) + "; " + range + " lets in runtimes that " +
                         (row->refusedFrom && highest >= row->refusedFrom ? "refuse it"
                                                                          : "warn about it"));
    }
  }
  return refused;
}
