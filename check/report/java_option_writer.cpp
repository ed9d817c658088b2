#include "check/report/java_option_writer.h"

#include "check/formats/text_encoding.h"

namespace {

const char* orderName(const CheckReport& report) {
  return report.plan.serverFirst ? "serverFirst" : "usual";
}

}  // namespace

std::vector<std::string> javaOptionLines(const CheckReport& report) {
  std::vector<std::string> lines;
  if (!report.plan.javaOptions.empty())
    lines.push_back("Read as the java command reads them:");
  for (const JavaOptionRewrite& rewrite : report.plan.javaOptions) {
    std::string written = rewrite.option + (rewrite.value.empty() ? "" : " " + rewrite.value);
    std::string becomes;
    if (rewrite.rule == JavaOptionRule::kJavaCommandOnly)
      becomes = "passed as written: the VM refuses it";
    else if (rewrite.passed.empty())
      becomes = rewrite.rule == JavaOptionRule::kVmVariant
                    ? "not passed: it orders the VM libraries"
                    : "not passed: the splash is the settings' own";
    else
      becomes = rewrite.passed;
    lines.push_back("  " + written + " -> " + becomes);
  }
  for (const auto& expansion : report.plan.classPathExpansions)
    lines.push_back("  class path " + expansion.first + " -> " +
                    (expansion.second.empty() ? std::string("(nothing)") : expansion.second));
  if (!report.plan.vmVariantOption.empty())
    lines.push_back(std::string("  VM libraries ") +
                    (report.plan.serverFirst ? "server first, then client, classic, hotspot"
                                        : "client, server, classic, hotspot") +
                    ": the last of -server and -client given is " + report.plan.vmVariantOption);
  return lines;
}

void writeJavaOptionsJson(const CheckReport& report, JsonWriter* json) {
  json->key("javaOptions");
  json->beginArray();
  for (const JavaOptionRewrite& rewrite : report.plan.javaOptions) {
    json->beginObject();
    json->key("rule");
    json->string(javaOptionRuleName(rewrite.rule));
    json->key("option");
    json->string(ansiToUtf8(rewrite.option));
    json->key("value");
    json->stringOrNull(ansiToUtf8(rewrite.value), !rewrite.value.empty());
    json->key("passed");
    json->stringOrNull(ansiToUtf8(rewrite.passed), !rewrite.passed.empty());
    json->endObject();
  }
  json->endArray();
  json->key("classPathExpansions");
  json->beginArray();
  for (const auto& expansion : report.plan.classPathExpansions) {
    json->beginObject();
    json->key("written");
    json->string(ansiToUtf8(expansion.first));
    json->key("expanded");
    json->string(ansiToUtf8(expansion.second));
    json->endObject();
  }
  json->endArray();
  json->key("vmLibraryOrder");
  json->beginObject();
  json->key("order");
  json->string(orderName(report));
  json->key("option");
  json->stringOrNull(report.plan.vmVariantOption, !report.plan.vmVariantOption.empty());
  json->endObject();
}
