#ifndef PELLWORTH_TESTS_SUPPORT_JVM_DOUBLE_LOG_H_
#define PELLWORTH_TESTS_SUPPORT_JVM_DOUBLE_LOG_H_

#include <string>
#include <vector>

// The event log of the jvm.dll double (PELLWORTH_DOUBLE_LOG), one event per
// line, its name first; tests/vm/jvm_double/jvm_double.cpp lists them.

// Undoes the double's \xNN escapes.
std::string unescapeDoubleText(const std::string& text);

struct JvmDoubleEvent {
  std::string name;  // "create", "option", "arg", "fault"...
  std::string rest;  // what follows the name, still escaped

  // The rest, unescaped.
  std::string text() const;
  // The value of a key=value word of the rest, unescaped; empty when absent.
  std::string field(const std::string& key) const;
  bool hasField(const std::string& key) const;
};

class JvmDoubleLog {
 public:
  JvmDoubleLog() = default;
  explicit JvmDoubleLog(const std::string& content);
  // The log file's events; none when it does not exist.
  static JvmDoubleLog fromFile(const std::string& path);

  const std::string& content() const { return content_; }
  const std::vector<JvmDoubleEvent>& events() const { return events_; }
  // The event names in order, for checking a sequence.
  std::vector<std::string> names() const;
  std::vector<JvmDoubleEvent> all(const std::string& name) const;
  // The first event of that name; an empty event (name "") when there is none.
  JvmDoubleEvent first(const std::string& name) const;
  int count(const std::string& name) const;
  bool has(const std::string& name) const { return count(name) > 0; }
  // Position of the first event of that name, -1 when there is none.
  int indexOf(const std::string& name) const;

  // The option strings that creation received, in order, and their extraInfo
  // ("null" or a hexadecimal address).
  std::vector<std::string> options() const;
  std::vector<std::string> optionExtraInfos() const;
  // The elements of main's String[] as ANSI bytes, in order.
  std::vector<std::string> arguments() const;
  // The names given to FindClass, in order.
  std::vector<std::string> foundClassNames() const;
  // The fault descriptions.
  std::vector<std::string> faults() const;

 private:
  std::string content_;
  std::vector<JvmDoubleEvent> events_;
};

// Position of the first event of the log whose line begins with `line`
// ("thread ended", "exception described java.lang.Error"), -1 when there is
// none.
int eventIndex(const JvmDoubleLog& log, const std::string& line);

#endif  // PELLWORTH_TESTS_SUPPORT_JVM_DOUBLE_LOG_H_
