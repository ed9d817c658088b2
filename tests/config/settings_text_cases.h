#ifndef PELLWORTH_TESTS_CONFIG_SETTINGS_TEXT_CASES_H_
#define PELLWORTH_TESTS_CONFIG_SETTINGS_TEXT_CASES_H_

// Hand-made settings files with the value that one name reads in each:
// the unit test of readSettingText holds the reader to them, and the
// differential test writes them out and reads them through
// GetPrivateProfileStringA too (under Wine) for every name of every case.

#include <string>
#include <vector>

struct SettingsTextCase {
  std::string file;  // a name for the case, and its file's
  std::string bytes;
  std::string section;
  std::string key;
  std::string value;
};

namespace settings_text_cases {

// A literal whole, NULs and all.
template <size_t N>
std::string bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

inline std::string repeated(size_t length, char first = 'a') {
  std::string text;
  for (size_t i = 0; i < length; ++i)
    text += static_cast<char>(first + i % 26);
  return text;
}

// UTF-16 of `text` (UTF-8), after the byte order mark of that order.
inline std::string utf16(const std::string& text, bool little) {
  std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    unsigned long code;
    int more = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    code = more == 0 ? c : c & (0x3F >> more);
    for (int k = 1; k <= more; ++k)
      code = (code << 6) | (text[i + k] & 0x3F);
    i += 1 + more;
    unsigned long parts[2] = {code, 0};
    int count = 1;
    if (code >= 0x10000) {
      parts[0] = 0xD800 + ((code - 0x10000) >> 10);
      parts[1] = 0xDC00 + ((code - 0x10000) & 0x3FF);
      count = 2;
    }
    for (int k = 0; k < count; ++k) {
      char low = static_cast<char>(parts[k] & 0xFF), high = static_cast<char>(parts[k] >> 8);
      out += little ? std::string{low, high} : std::string{high, low};
    }
  }
  return out;
}

const char kJre[] = "Java Runtime Environment";
const char kMain[] = "Main Class";
const char kParameters[] = "Virtual Machine Parameters";
const char kHead[] = "[Java Runtime Environment]\r\n";

inline std::vector<SettingsTextCase> all() {
  using std::string;
  const string head = kHead;
  std::vector<SettingsTextCase> cases = {
      {"plain", head + "Main Class=app.Main\r\n", kJre, kMain, "app.Main"},
      {"letter-case", "[java runtime ENVIRONMENT]\r\nmain CLASS=app.Main\r\n", kJre, kMain,
       "app.Main"},
      {"blanks-around", "  [Java Runtime Environment]\t \r\n \t Main Class \t = \t app.Main \t\r\n",
       kJre, kMain, "app.Main"},
      {"blanks-inside-value", head + "Virtual Machine Parameters=-Da=1 \t -Db=2\r\n", kJre,
       kParameters, "-Da=1 \t -Db=2"},
      {"blanks-in-brackets", "[ Java Runtime Environment ]\r\nMain Class=app.Main\r\n", kJre,
       kMain, "app.Main"},
      {"blank-name-in-brackets", "[ \t ]\r\nMain Class=app.Main\r\n", " ", kMain, ""},
      {"blank-in-key", head + "MainClass=x\r\nMain  Class=y\r\n", kJre, kMain, ""},
      {"header-trailing-text", "[Java Runtime Environment] ; the VM\r\nMain Class=app.Main\r\n",
       kJre, kMain, "app.Main"},
      {"header-last-bracket", "[Java Runtime Environment] x]\r\nMain Class=app.Main\r\n", kJre,
       kMain, ""},
      {"header-unclosed", "[Java Runtime Environment\r\nMain Class=app.Main\r\n", kJre, kMain,
       ""},
      {"header-empty", "[]\r\nMain Class=app.Main\r\n", kJre, kMain, ""},
      {"before-any-header", "Main Class=app.Main\r\n" + head, kJre, kMain, ""},
      {"unclosed-header-line-is-a-key", head + "[Main Class=app.Main\r\n", kJre, "[Main Class",
       "app.Main"},
      {"quotes-double", head + "Main Class=\"app.Main\"\r\n", kJre, kMain, "app.Main"},
      {"quotes-single", head + "Main Class='app.Main'\r\n", kJre, kMain, "app.Main"},
      {"quotes-unlike", head + "Main Class=\"app.Main'\r\n", kJre, kMain, "\"app.Main'"},
      {"quotes-open-only", head + "Main Class=\"app.Main\r\n", kJre, kMain, "\"app.Main"},
      {"quotes-close-only", head + "Main Class=app.Main\"\r\n", kJre, kMain, "app.Main\""},
      {"quote-alone", head + "Main Class=\"\r\n", kJre, kMain, "\""},
      {"quotes-empty", head + "Main Class=\"\"\r\n", kJre, kMain, ""},
      {"quotes-doubled", head + "Main Class=\"\"app.Main\"\"\r\n", kJre, kMain, "\"app.Main\""},
      {"quotes-blanks-outside", head + "Main Class=  \"app.Main\"  \r\n", kJre, kMain,
       "app.Main"},
      {"quotes-blanks-inside", head + "Main Class=\" app.Main \"\r\n", kJre, kMain,
       " app.Main "},
      {"quotes-two-texts", head + "Virtual Machine Parameters=\"-Da=1\" \"-Db=2\"\r\n", kJre,
       kParameters, "-Da=1\" \"-Db=2"},
      {"quotes-key", head + "\"Main Class\"=app.Main\r\n", kJre, kMain, ""},
      {"comment-semicolon", head + ";Main Class=old\r\nMain Class=app.Main\r\n", kJre, kMain,
       "app.Main"},
      {"comment-semicolon-is-a-key", head + "; Main Class=old\r\n", kJre, "; Main Class", "old"},
      {"comment-hash", head + "#Main Class=old\r\n", kJre, kMain, ""},
      {"comment-after-value", head + "Main Class=app.Main ; the main class\r\n", kJre, kMain,
       "app.Main ; the main class"},
      {"duplicate-key", head + "Main Class=first\r\nmain class=second\r\n", kJre, kMain, "first"},
      {"duplicate-section", head + "Minimum Version=1.8\r\n" + head + "Main Class=app.Main\r\n",
       kJre, kMain, ""},
      {"duplicate-section-first", head + "Main Class=first\r\n" + head + "Main Class=second\r\n",
       kJre, kMain, "first"},
      {"no-equals", head + "Main Class\r\nMain Class=app.Main\r\n", kJre, kMain, ""},
      {"empty-value", head + "Main Class=\r\n", kJre, kMain, ""},
      {"empty-name", head + "=x\r\n=y\r\nMain Class=app.Main\r\n", kJre, kMain, "app.Main"},
      {"equals-in-value", head + "Virtual Machine Parameters==-Da=b=c\r\n", kJre, kParameters,
       "=-Da=b=c"},
      {"no-final-line-break", head + "Main Class=app.Main", kJre, kMain, "app.Main"},
      {"lf-only", "[Java Runtime Environment]\nMain Class=app.Main\nMinimum Version=17\n", kJre,
       kMain, "app.Main"},
      {"cr-only", "[Java Runtime Environment]\rMain Class=app.Main\r", kJre, kMain, "app.Main"},
      {"cr-only-key-first", "[Other]\n[Java Runtime Environment]\rMain Class=app.Main\r", kJre,
       kMain, "app.Main"},
      {"cr-inside-line", head + "Main Class=app.Main\rMinimum Version=17\r\n", kJre,
       "Minimum Version", "17"},
      {"dos-end-of-file-inside-line", head + "Main Class=app\x1A.Main\r\n", kJre, kMain,
       "app\x1A.Main"},
      {"nul-in-value", head + bytes("Main Class=app\0.Main\r\n"), kJre, kMain, "app"},
      {"nul-in-key", head + bytes("Main Class\0junk=app.Main\r\n"), kJre, kMain, "app.Main"},
      {"nul-in-section", bytes("[Java Runtime Environment\0junk]\r\nMain Class=app.Main\r\n"),
       kJre, kMain, "app.Main"},
      {"nul-after-blank-in-section",
       bytes("[ Java Runtime Environment \0junk]\r\nMain Class=app.Main\r\n"), kJre, kMain, ""},
      {"nul-after-blank-in-key", head + bytes("Main Class \0junk=app.Main\r\n"), kJre, kMain, ""},
      {"nul-before-value", head + bytes("Main Class= \0app.Main\r\n"), kJre, kMain, ""},
      {"no-break-space", head + "Main Class=\xA0" "app.Main\xA0\r\n", kJre, kMain,
       "\xA0" "app.Main\xA0"},
      {"dos-end-of-file", head + "Main Class=app.Main\x1A", kJre, kMain, "app.Main"},
      {"vertical-tab-form-feed", head + "Main Class=\v\fapp.Main\f\v\r\n", kJre, kMain,
       "app.Main"},
      {"ansi-high-bytes", head + "Main Class=app.\xC9t\xE9\x80\x81\x9D\xFF\r\n", kJre, kMain,
       "app.\xC9t\xE9\x80\x81\x9D\xFF"},
      {"utf8-without-mark", head + "Main Class=app.\xC3\xA9t\xC3\xA9\r\n", kJre, kMain,
       "app.\xC3\xA9t\xC3\xA9"},
      {"utf8-mark", "\xEF\xBB\xBF" + head + "Main Class=app.\xC3\x89t\xC3\xA9\xE2\x82\xAC\r\n",
       kJre, kMain, "app.\xC9t\xE9\x80"},
      {"utf8-mark-then-header", "\xEF\xBB\xBF[Java Runtime Environment]\nMain Class=x\n", kJre,
       kMain, "x"},
      {"utf8-mark-outside-code-page",
       "\xEF\xBB\xBF" + head + "Main Class=app.\xE4\xB8\xAD\xF0\x9F\x98\x80\r\n", kJre, kMain,
       "app.???"},
      {"utf8-mark-ill-formed", "\xEF\xBB\xBF" + head +
       "Main Class=a\xC0\xAF" "b\xE0\x80" "c\xF4\x90\x80\x80" "d\xED\xA0\x80" "e\xE2\x82\r\n",
       kJre, kMain, "a??b?c???d??e?"},
      {"utf8-mark-cut-at-end-3", "\xEF\xBB\xBF" + head + "Main Class=a\xE2\x82", kJre, kMain, "a?"},
      {"utf8-mark-cut-at-end-4", "\xEF\xBB\xBF" + head + "Main Class=a\xF0\x9F\x98", kJre, kMain,
       "a?"},
      {"utf8-mark-cut-at-end-swallows", "\xEF\xBB\xBF" + head + "Main Class=a\xE2" "b", kJre, kMain,
       "a?"},
      {"keys-before-any-header", "Main Class=app.Main\r\n" + head + "Main Class=other\r\n", " ",
       kMain, "app.Main"},
      {"utf8-mark-dotted-capital-i",
       "\xEF\xBB\xBF[Java Runt\xC4\xB0me Environment]\r\nMain Class=x\r\n", kJre, kMain, ""},
      {"utf8-mark-best-fit",
       "\xEF\xBB\xBF" + head + "Main Class=\xC4\x80\xC4\x8D\xE2\x80\x83x\r\n", kJre, kMain,
       "Ac x"},
      {"utf8-mark-twice", "\xEF\xBB\xBF\xEF\xBB\xBF" + head + "Main Class=x\r\n", kJre, kMain, ""},
      {"utf16le-mark", utf16(head + "Main Class=app.\xC3\x89t\xE2\x82\xAC\xE4\xB8\xAD\r\n", true),
       kJre, kMain, "app.\xC9t\x80?"},
      {"utf16be-mark", utf16(head + "Main Class=app.\xC3\x89t\xE2\x82\xAC\xE4\xB8\xAD\r\n", false),
       kJre, kMain, "app.\xC9t\x80?"},
      {"utf16le-no-final-break", utf16(head + "Main Class=  \"app.Main\"", true), kJre, kMain,
       "app.Main"},
      {"utf16le-unicode-spaces",
       utf16(head + "Main Class=\xE3\x80\x80\xE2\x80\x83" "app.Main\xE2\x80\xA8\r\n", true), kJre,
       kMain, "  app.Main?"},
      {"utf16le-odd-length", utf16(head + "Main Class=app.Main\r\n", true) + "x", kJre, kMain,
       "app.Main"},
      {"utf16le-odd-length-after-dagger",
       utf16(head + "Main Class=app\xE2\x80\xA0", true) + std::string(1, '\0'), kJre, kMain,
       "app\x86"},
      {"utf16le-without-mark", utf16(head + "Main Class=app.Main\r\n", true).substr(2), kJre,
       kMain, ""},
      {"value-100000", head + "Class Path=" + repeated(100000) + "\r\nMain Class=app.Main\r\n",
       kJre, "Class Path", repeated(100000)},
      {"line-100000-then-key", head + "Class Path=" + repeated(100000) + "\r\nMain Class=app.Main",
       kJre, kMain, "app.Main"},
      {"key-3000", head + repeated(3000, 'A') + "=long\r\n", kJre, repeated(3000, 'a'), "long"},
      {"empty-file", "", kJre, kMain, ""},
      {"blank-lines", "\r\n\r\n  \r\n" + head + "\r\n\t\r\nMain Class=app.Main\r\n\r\n", kJre,
       kMain, "app.Main"},
  };
  for (size_t length : {254, 255, 256}) {
    cases.push_back({"value-" + std::to_string(length),
                     head + "Class Path=" + repeated(length) + "\r\n", kJre, "Class Path",
                     repeated(length)});
  }
  // The API cuts a quoted value to size - 1 characters as it drops the
  // quotes: when the value without its opening quote is exactly as long as
  // the buffer, the last character goes too and the count tells no cut, so
  // the launch takes the value one short.
  const struct {
    size_t length;
    char quote;
    size_t read;
  } quoted[] = {{254, '"', 254}, {255, '"', 254}, {256, '"', 256}, {511, '\'', 510},
                {1000, '"', 1000}};
  for (const auto& q : quoted) {
    cases.push_back({"quoted-inner-" + std::to_string(q.length),
                     head + "Class Path=" + q.quote + repeated(q.length) + q.quote + "\r\n", kJre,
                     "Class Path", repeated(q.read)});
  }
  return cases;
}

}  // namespace settings_text_cases

#endif  // PELLWORTH_TESTS_CONFIG_SETTINGS_TEXT_CASES_H_
