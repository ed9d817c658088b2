#include "check/json_writer.h"
#include "check/report_writer.h"

#include "check/brand_report.h"
#include "check/text_encoding.h"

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
    json->string(finding.kind);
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

}  // namespace

std::string jsonReport(const CheckReport& r) {
  JsonWriter json;
  json.beginObject();
  text(&json, "launcher", r.launcher);
  text(&json, "launcherMachine", r.launcherMachine);
  text(&json, "launcherKind", r.launcherKind);
  flag(&json, "launcherSigned", r.launcherSigned);
  flag(&json, "launcherManifest", r.launcherManifest);
  text(&json, "dpiAwareness", r.launcherDpi.effective);
  json.key("manifestDpiAware");
  json.stringOrNull(ansiToUtf8(r.launcherDpi.dpiAware), r.launcherDpi.dpiAwareFound);
  json.key("manifestDpiAwareness");
  json.stringOrNull(ansiToUtf8(r.launcherDpi.dpiAwareness), r.launcherDpi.dpiAwarenessFound);
  textOrNull(&json, "downloadPage", r.downloadPage);
  writeBrandJson(&json, r.launcherBrand);
  text(&json, "currentFolder", r.currentFolder);
  json.key("arguments");
  json.stringArray(utf8List(r.arguments));

  text(&json, "settingsFile", r.settingsFile);
  flag(&json, "settingsFound", r.settingsFound);
  json.key("settings");
  json.beginObject();
  for (const auto& setting : r.settings)
    text(&json, setting.first.c_str(), setting.second);
  json.endObject();
  // The values that may hold tokens, as the launch uses them.
  json.key("expandedSettings");
  json.beginObject();
  for (const auto& setting : r.expandedSettings)
    text(&json, setting.first.c_str(), setting.second);
  json.endObject();
  json.key("vmOptions");
  json.stringArray(utf8List(r.vmOptions));
  textOrNull(&json, "mainClass", r.mainClass);
  textOrNull(&json, "minimumVersion", r.minimumVersion);
  textOrNull(&json, "maximumVersion", r.maximumVersion);
  textOrNull(&json, "requirement", r.requirement);

  json.key("splash");
  json.beginObject();
  flag(&json, "suppressed", r.splashSuppressed);
  textOrNull(&json, "file", r.splashFile);
  textOrNull(&json, "fullPath", r.splashFullPath);
  flag(&json, "loads", r.splashLoads);
  json.key("width");
  json.number(r.splashWidth);
  json.key("height");
  json.number(r.splashHeight);
  flag(&json, "shadow", r.splashShadow);
  json.key("dpi");
  json.number(r.splashDpi);
  textOrNull(&json, "shownFile", r.splashShownFile);
  flag(&json, "doubleSize", r.splashDoubleSize);
  json.key("shownWidth");
  json.number(r.splashShownWidth);
  json.key("shownHeight");
  json.number(r.splashShownHeight);
  json.endObject();

  paths(&json, "privateRuntimeProbes", r.privateProbes);
  flag(&json, "registryConsulted", r.registryConsulted);
  textOrNull(&json, "registryView", r.registryView);
  json.key("registeredRuntimes");
  json.beginArray();
  for (size_t i = 0; i < r.registered.size(); ++i) {
    const RegisteredRuntimeFact& f = r.registered[i];
    json.beginObject();
    text(&json, "key", f.name);
    text(&json, "version", f.version);
    flag(&json, "inRange", f.eligible);
    // Only the chosen runtime's JavaHome is read; null for the others.
    textOrNull(&json, "javaHome", f.hasJavaHome ? f.javaHome : std::string());
    json.key("javaHomePresent");
    if (f.javaHomeRead)
      json.boolean(f.hasJavaHome);
    else
      json.null();
    flag(&json, "chosen", static_cast<int>(i) == r.chosenRegistered);
    json.endObject();
  }
  json.endArray();
  flag(&json, "installedRuntimeSearched", r.installedSearched);
  json.key("installedRuntimeSources");
  json.stringArray(utf8List(r.installedSources));
  json.key("installedRuntimes");
  json.beginArray();
  for (size_t i = 0; i < r.installed.size(); ++i) {
    const InstalledRuntimeFact& f = r.installed[i];
    json.beginObject();
    text(&json, "source", f.source);
    text(&json, "origin", f.origin);
    text(&json, "folder", f.folder);
    textOrNull(&json, "home", f.home);
    json.key("release");
    json.stringOrNull(ansiToUtf8(f.release), f.releaseRead);
    textOrNull(&json, "version", f.version);
    textOrNull(&json, "machine", f.machine);
    text(&json, "verdict", f.verdict);
    flag(&json, "chosen", static_cast<int>(i) == r.chosenInstalled);
    json.endObject();
  }
  json.endArray();
  textOrNull(&json, "runtimeHome", r.runtimeHome);
  textOrNull(&json, "runtimeReason", r.runtimeWhy);
  textOrNull(&json, "runtimeRelease", r.runtimeRelease);

  paths(&json, "vmLibraryCandidates", r.vmCandidates);
  textOrNull(&json, "vmLibrary", r.vmLibrary);
  textOrNull(&json, "vmLibraryMachine", r.vmMachine);
  json.key("exports");
  json.beginObject();
  flag(&json, "JNI_CreateJavaVM", r.hasCreateExport);
  flag(&json, "JNI_GetDefaultJavaVMInitArgs", r.hasDefaultArgsExport);
  json.endObject();
  json.key("imports");
  json.stringArray(utf8List(r.vmImports));
  json.key("missingDependencies");
  json.stringArray(utf8List(r.missingDependencies));

  text(&json, "classPathValue", r.classPath);
  json.key("classPath");
  json.beginArray();
  for (const ClassPathEntryFact& e : r.classPathEntries) {
    json.beginObject();
    text(&json, "entry", e.entry);
    text(&json, "resolved", e.resolved);
    json.key("kind");
    json.string(e.kind);
    flag(&json, "present", e.kind != "missing");
    flag(&json, "wildcard", e.wildcard);
    flag(&json, "relative", e.relative);
    flag(&json, "holdsMainClass", e.holdsMainClass);
    json.endObject();
  }
  json.endArray();
  textOrNull(&json, "mainClassLocation", r.mainClassLocation);
  json.key("mainClassVersion");
  if (r.mainClassVersion)
    json.number(r.mainClassVersion);
  else
    json.null();
  flag(&json, "mainMethodFound", r.mainMethodFound);
  textOrNull(&json, "mainClassUnloadable", r.mainClassUnloadable);

  json.key("verdict");
  json.string(r.verdict);
  json.key("message");
  json.stringOrNull(ansiToUtf8(r.message), r.verdict == "message");
  findings(&json, "problems", r.problems);
  findings(&json, "notes", r.notes);
  // Every fact the launch's plan told, in its order.
  json.key("steps");
  json.beginArray();
  for (const StepFact& fact : r.steps) {
    json.beginObject();
    json.key("step");
    json.string(fact.step);
    json.key("event");
    json.string(fact.event);
    if (fact.event == "probe") {
      text(&json, "path", fact.value);
      flag(&json, "present", fact.present);
    } else if (fact.event == "candidate") {
      text(&json, "name", fact.name);
      json.key("version");
      json.string(fact.version);
      flag(&json, "eligible", fact.eligible);
    } else {
      if (fact.event != "choice")
        text(&json, "name", fact.name);
      text(&json, "value", fact.value);
    }
    json.endObject();
  }
  json.endArray();
  json.key("exitStatus");
  json.number(exitStatusOf(r));
  json.endObject();
  return json.text() + "\n";
}
