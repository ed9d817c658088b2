#ifndef PELLWORTH_TESTS_SUPPORT_RECORD_LINES_H_
#define PELLWORTH_TESTS_SUPPORT_RECORD_LINES_H_

#include <string>
#include <utility>
#include <vector>

// What a test and its child process tell each other through a file: one
// "key hex-bytes" line per item, so that any byte of a value travels
// unchanged and a file cut short by a crash keeps every whole line before.
// Plain C++: the native tree uses it too.

typedef std::pair<std::string, std::string> Record;  // key, value

// "key 6869\n" for the key "key" and the value "hi".
std::string recordLine(const std::string& key, const std::string& value);

// The records of a file's content, values decoded, in order; a line without
// a value gives an empty one.
std::vector<Record> readRecords(const std::string& content);

#endif  // PELLWORTH_TESTS_SUPPORT_RECORD_LINES_H_
