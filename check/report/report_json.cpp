#include "check/report/brand_writer.h"
#include "check/report/java_option_writer.h"
#include "check/report/json_writer.h"
#include "check/formats/pe_image.h"
#include "check/report/report_names.h"
#include "check/record/plan_recorder.h"
#include "check/report/report_vm_start.h"
#include "check/report/report_writer.h"
#include "check/formats/text_encoding.h"

namespace {

std::vector<std::string> utf8List(const std::vector<std::string>& items) {
  std::vector<std::string> out;
  for (const std::string& item : items)
    out.push_back(ansiToUtf8(item));
  return out;
}

void flag(JsonWriter* json, const char* name, bool value) {
  json->key(name);
  json->boolean(value);
}

void findings(JsonWriter* json, const char* name, const std::vector<Finding>& list) {
  json->key(name);
  json->beginArray();
  for (const Finding& finding : list) {
    json->beginObject();
    json->key("kind");
    json->string(findingKindName(finding.kind));
    json->key("detail");
    json->string(ansiToUtf8(finding.detail));
    json->endObject();
  }
  json->endArray();
}

void paths(JsonWriter* json, const char* name, const std::vector<PathFact>& list) {
  json->key(name);
  json->beginArray();
  for (const PathFact& fact : list) {
    json->beginObject();
    json->key("path");
    json->string(ansiToUtf8(fact.path));
    flag(json, "present", fact.present);
    json->endObject();
  }
  json->endArray();
}

void text(JsonWriter* json, const char* name, const std::string& ansi) {
  json->key(name);
  json->string(ansiToUtf8(ansi));
}

void textOrNull(JsonWriter* json, const char* name, const std::string& ansi) {
  json->key(name);
  json->stringOrNull(ansiToUtf8(ansi), !ansi.empty());
}

// The launcher and how it is started.
void launcherJson(const CheckReport& r, JsonWriter* out) {
  JsonWriter& json = *out;
  const LauncherFacts& launcher = r.launcher;
  text(&json, "launcher", launcher.modulePath);
  text(&json, "launcherMachine", machineName(launcher.machine));
  text(&json, "launcherKind", launcherKindName(launcher.kind));
  flag(&json, "launcherSigned", launcher.signedImage);
  flag(&json, "launcherManifest", launcher.hasManifest);
  text(&json, "dpiAwareness", dpiModeName(launcher.dpi.effective));
  json.key("manifestDpiAware");
  json.stringOrNull(ansiToUtf8(launcher.dpi.dpiAware), launcher.dpi.dpiAwareFound);
  json.key("manifestDpiAwareness");
  json.stringOrNull(ansiToUtf8(launcher.dpi.dpiAwareness), launcher.dpi.dpiAwarenessFound);
  textOrNull(&json, "downloadPage", launcher.downloadPage);
  writeBrandJson(&json, launcher.brand);
  text(&json, "currentFolder", r.currentFolder);
  json.key("arguments");
  json.stringArray(utf8List(r.arguments));
}

// The settings as written and as the launch takes them.
void settingsJson(const CheckReport& r, JsonWriter* out) {
  JsonWriter& json = *out;
  const PlanRecord& plan = r.plan;
  text(&json, "settingsFile", plan.settingsFile);
  flag(&json, "settingsFound", r.settingsFound);
  json.key("settings");
  json.beginObject();
  for (const SettingFact& setting : plan.settings)
    text(&json, settingText(*setting.name).c_str(), setting.value);
  json.endObject();
  // The values that may hold tokens, as the launch uses them.
  json.key("expandedSettings");
  json.beginObject();
  for (const SettingFact& setting : plan.settings) {
    if (setting.expandable)
      text(&json, settingText(*setting.name).c_str(), setting.expanded);
  }
  json.endObject();
  json.key("vmOptions");
  json.stringArray(utf8List(r.vmOptions));
  writeJavaOptionsJson(r, &json);
  textOrNull(&json, "mainClass", r.mainClass);
  textOrNull(&json, "minimumVersion", r.minimumVersion);
  textOrNull(&json, "maximumVersion", r.maximumVersion);
  textOrNull(&json, "requirement", plan.requirement);
}

// The splash screen.
void splashJson(const CheckReport& r, JsonWriter* out) {
  JsonWriter& json = *out;
  const PlanRecord& plan = r.plan;
  const SplashReport& splash = r.splash;
  json.key("splash");
  json.beginObject();
  flag(&json, "suppressed", plan.splash == SplashDecision::kSuppressed);
  textOrNull(&json, "file", splash.file);
  textOrNull(&json, "fullPath", splash.fullPath);
  flag(&json, "loads", splash.loads);
  json.key("width");
  json.number(splash.width);
  json.key("height");
  json.number(splash.height);
  flag(&json, "shadow", splash.shadow);
  json.key("dpi");
  json.number(splash.dpi);
  textOrNull(&json, "shownFile", splash.shownFile);
  flag(&json, "doubleSize", splash.doubleSize);
  json.key("shownWidth");
  json.number(splash.shownWidth);
  json.key("shownHeight");
  json.number(splash.shownHeight);
  json.endObject();
}

// The runtime lookup: private, registered, installed.
void runtimeJson(const CheckReport& r, JsonWriter* out) {
  JsonWriter& json = *out;
  const PlanRecord& plan = r.plan;
  paths(&json, "privateRuntimeProbes", plan.privateProbes);
  flag(&json, "registryConsulted", plan.registryConsulted);
  textOrNull(&json, "registryView", plan.registryConsulted ? r.registryView : std::string());
  json.key("registeredRuntimes");
  json.beginArray();
  for (size_t i = 0; i < plan.registered.size(); ++i) {
    const RegisteredRuntimeFact& f = plan.registered[i];
    const bool chosen = static_cast<int>(i) == plan.chosenRegistered;
    json.beginObject();
    text(&json, "key", f.name);
    text(&json, "version", versionText(f.version));
    flag(&json, "inRange", f.inRange);
    // A runtime of another machine is passed over for the next lower one.
    textOrNull(&json, "passedOverVmLibrary", f.passedOverLibrary);
    textOrNull(&json, "passedOverMachine", f.passedOverMachine);
    // Only the chosen runtime's JavaHome is read; null for the others.
    textOrNull(&json, "javaHome",
               chosen && plan.chosenHomePresent ? plan.runtimeHome : std::string());
    json.key("javaHomePresent");
    if (chosen)
      json.boolean(plan.chosenHomePresent);
    else
      json.null();
    flag(&json, "chosen", chosen);
    json.endObject();
  }
  json.endArray();
  flag(&json, "installedRuntimeSearched", plan.installedSearched);
  json.key("installedRuntimeSources");
  json.stringArray(utf8List(plan.installedSources));
  json.key("installedRuntimes");
  json.beginArray();
  for (size_t i = 0; i < plan.installed.size(); ++i) {
    const InstalledRuntimeFact& f = plan.installed[i];
    const bool chosen = static_cast<int>(i) == plan.chosenInstalled;
    json.beginObject();
    text(&json, "source", f.source);
    text(&json, "origin", f.origin);
    text(&json, "folder", f.folder);
    textOrNull(&json, "home", f.home);
    json.key("release");
    json.stringOrNull(ansiToUtf8(f.release), f.releaseRead);
    textOrNull(&json, "version", isKnownJavaVersion(f.version)
                                     ? versionText(f.version)
                                     : std::string());
    textOrNull(&json, "machine",
               !f.hasVmLibrary ? std::string()
               : f.machine     ? machineName(f.machine)
                               : std::string("unreadable"));
    text(&json, "verdict", installedVerdictName(f.verdict, chosen));
    flag(&json, "chosen", chosen);
    json.endObject();
  }
  json.endArray();
  textOrNull(&json, "runtimeHome", plan.runtimeHome);
  textOrNull(&json, "runtimeReason", r.runtimeWhy);
  textOrNull(&json, "runtimeRelease", r.runtimeRelease);
}

// The VM library, and its start when asked for.
void vmLibraryJson(const CheckReport& r, JsonWriter* out) {
  JsonWriter& json = *out;
  const PlanRecord& plan = r.plan;
  const VmLibraryReport& vm = r.vm;
  paths(&json, "vmLibraryCandidates", plan.vmCandidates);
  textOrNull(&json, "vmLibrary", plan.vmLibrary);
  textOrNull(&json, "vmLibraryMachine", vm.machine);
  json.key("exports");
  json.beginObject();
  flag(&json, "JNI_CreateJavaVM", vm.hasCreateExport);
  flag(&json, "JNI_GetDefaultJavaVMInitArgs", vm.hasDefaultArgsExport);
  json.endObject();
  json.key("imports");
  json.stringArray(utf8List(vm.imports));
  json.key("missingDependencies");
  json.stringArray(utf8List(vm.missingDependencies));
  vmStartJson(r.vmStart, &json);
}

// The class path and the main class.
void mainClassJson(const CheckReport& r, JsonWriter* out) {
  JsonWriter& json = *out;
  const MainClassReport& main = r.main;
  text(&json, "classPathValue", main.classPath);
  json.key("classPath");
  json.beginArray();
  for (const ClassPathEntryFact& e : main.entries) {
    json.beginObject();
    text(&json, "entry", e.entry);
    text(&json, "resolved", e.resolved);
    json.key("kind");
    json.string(entryKindName(e.kind));
    flag(&json, "present", e.kind != EntryKind::kMissing);
    flag(&json, "wildcard", e.wildcard);
    flag(&json, "relative", e.relative);
    flag(&json, "holdsMainClass", e.holdsMainClass);
    json.endObject();
  }
  json.endArray();
  textOrNull(&json, "mainClassLocation", main.location);
  json.key("mainClassVersion");
  if (main.version)
    json.number(main.version);
  else
    json.null();
  flag(&json, "mainMethodFound", main.mainMethodFound);
  textOrNull(&json, "mainMethodForm", main.mainFormFound ? mainFormName(main.mainForm) : "");
  textOrNull(&json, "mainClassUnloadable", main.unloadable);
}

// How the launch ends, and what the checks found.
void verdictJson(const CheckReport& r, JsonWriter* out) {
  JsonWriter& json = *out;
  json.key("verdict");
  json.string(verdictName(r.verdict));
  json.key("message");
  json.stringOrNull(ansiToUtf8(r.message), r.verdict == Verdict::kMessage);
  json.key("vmExitStatus");
  if (r.verdict == Verdict::kVmExit && r.vmExits)
    json.number(r.vmExitStatus);
  else
    json.null();
  findings(&json, "problems", r.findings.problems);
  findings(&json, "notes", r.findings.notes);
}

// Every fact the launch's plan told, in its order.
void stepsJson(const CheckReport& r, JsonWriter* out) {
  JsonWriter& json = *out;
  const PlanRecord& plan = r.plan;
  json.key("steps");
  json.beginArray();
  for (const StepFact& fact : plan.steps) {
    json.beginObject();
    json.key("step");
    json.string(launchStepName(fact.step));
    json.key("event");
    json.string(stepEventName(fact.event));
    if (fact.event == StepEvent::kProbe) {
      text(&json, "path", fact.value);
      flag(&json, "present", fact.present);
    } else if (fact.event == StepEvent::kCandidate) {
      text(&json, "name", fact.name);
      json.key("version");
      json.string(versionText(fact.version));
      flag(&json, "eligible", fact.eligible);
    } else {
      if (fact.event != StepEvent::kChoice)
        text(&json, "name", fact.name);
      text(&json, "value", fact.value);
    }
    json.endObject();
  }
  json.endArray();
}

}  // namespace

std::string jsonReport(const CheckReport& r) {
  JsonWriter json;
  json.beginObject();
  launcherJson(r, &json);
  settingsJson(r, &json);
  splashJson(r, &json);
  runtimeJson(r, &json);
  vmLibraryJson(r, &json);
  mainClassJson(r, &json);
  verdictJson(r, &json);
  stepsJson(r, &json);
  json.key("exitStatus");
  json.number(exitStatusOf(r));
  json.endObject();
  return json.text() + "\n";
}
