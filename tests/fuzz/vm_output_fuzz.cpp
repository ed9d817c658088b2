// What the VM writes through its vfprintf hook, gathered by the check tool's
// VM start probe: calls of formats with their arguments, as the input makes
// them (texts, numbers, characters, widths and precisions). The gathered
// text is every call's text as the C library makes it, in order, nothing
// lost and nothing added; the report's VM output lines cover it, and the
// report's JSON of it parses with that text (in UTF-8) as its "output".
#include <stdarg.h>
#include <string.h>

#include <string>
#include <vector>

#include "check/report/message_lines.h"
#include "check/report/report_vm_start.h"
#include "check/formats/text_encoding.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/json_reader.h"
#include "vm/vm_output.h"

namespace {

enum class Argument { kText, kInt, kLong, kDouble };

struct Conversion {
  Argument argument;
  std::string text;
  int number = 0;
  long long longNumber = 0;
  double real = 0;
};

const int kMostConversions = 3;
// Most widths and precisions are a line's; now and then one passes the stack
// piece, narrow enough to stay fast.
const int kNarrow = 80;
const int kWidest = 1100;
// Digits after the point: the largest doubles in full are slow to make.
const int kMostDigits = 40;
const int kMostCalls = 8;

struct Call {
  std::string format;
  std::vector<Conversion> conversions;
};

int gather(AnsiString* output, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int length = appendVmOutput(output, format, arguments);
  va_end(arguments);
  return length;
}

// The C library's own text of the call: the judge. Its formats are the
// input's, made to match their arguments.
#pragma clang diagnostic ignored "-Wformat-security"
#pragma clang diagnostic ignored "-Wformat-nonliteral"
template <typename... Args>
std::string formatted(const char* format, Args... args) {
  int length = snprintf(nullptr, 0, format, args...);
  if (length < 0)
    return std::string();
  std::vector<char> text(static_cast<size_t>(length) + 1);
  snprintf(text.data(), text.size(), format, args...);
  return std::string(text.data(), static_cast<size_t>(length));
}

// The call with its conversions' arguments, each of its own type.
template <int depth, typename... Args>
void make(const Call& call, AnsiString* output, std::string* expected, Args... args) {
  if constexpr (depth < kMostConversions) {
    if (static_cast<size_t>(depth) < call.conversions.size()) {
      const Conversion& c = call.conversions[depth];
      switch (c.argument) {
        case Argument::kText:
          return make<depth + 1>(call, output, expected, args..., c.text.c_str());
        case Argument::kInt:
          return make<depth + 1>(call, output, expected, args..., c.number);
        case Argument::kLong:
          return make<depth + 1>(call, output, expected, args..., c.longNumber);
        case Argument::kDouble:
          return make<depth + 1>(call, output, expected, args..., c.real);
      }
    }
  }
  std::string text = formatted(call.format.c_str(), args...);
  int length = gather(output, call.format.c_str(), args...);
  FUZZ_CHECK(length == static_cast<int>(text.size()));
  *expected += text;
}

// One conversion of the format, with the argument it takes.
void conversion(FuzzInput* input, Call* call) {
  static const char* const kFlags[] = {"", "-", "0", "+", " ", "#", "-0", "+ "};
  uint8_t kind = input->byte();
  uint8_t shape = input->byte();
  std::string spec = std::string("%") + kFlags[shape & 7];
  int widest = (shape & 0x40) ? kWidest : kNarrow;
  if (shape & 0x08)
    spec += std::to_string(input->u32() % (widest + 1));
  if (shape & 0x10)
    spec += "." + std::to_string(input->u32() % ((kind % 10 == 7 || kind % 10 == 8) ? kMostDigits + 1
                                                                                  : widest + 1));
  Conversion c;
  switch (kind % 10) {
    case 0:
      c.argument = Argument::kText;
      c.text = input->text('\x01');
      spec += "s";
      break;
    case 1:
    case 2:
    case 3:
      c.argument = Argument::kInt;
      c.number = static_cast<int>(input->u32());
      spec += "diux"[kind % 10 - 1 + (shape >> 7)];
      break;
    case 4:
      // A character, the zero one too.
      c.argument = Argument::kInt;
      c.number = input->byte();
      spec += "c";
      break;
    case 5:
    case 6:
      c.argument = Argument::kLong;
      c.longNumber = static_cast<long long>((static_cast<uint64_t>(input->u32()) << 32) | input->u32());
      spec += kind % 10 == 5 ? "lld" : "llx";
      break;
    case 7:
    case 8: {
      c.argument = Argument::kDouble;
      uint64_t bits = (static_cast<uint64_t>(input->u32()) << 32) | input->u32();
      memcpy(&c.real, &bits, sizeof(c.real));
      // %f of the largest doubles is some 300 digits: still small.
      spec += "feg"[shape % 3];
      break;
    }
    case 9:
      call->format += "%%";
      return;
  }
  call->format += spec;
  call->conversions.push_back(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  AnsiString output;
  std::string expected;
  VmStartOutcome outcome = static_cast<VmStartOutcome>(input.byte() % 6);
  for (int calls = 0; !input.empty() && calls < kMostCalls; ++calls) {
    Call call;
    uint8_t count = input.byte() % (kMostConversions + 1);
    for (uint8_t i = 0; i < count; ++i) {
      // Literal text between the conversions, which holds no conversion itself.
      for (char c : input.text('\x02'))
        call.format += c == '%' ? '_' : c;
      conversion(&input, &call);
    }
    for (char c : input.text('\x02'))
      call.format += c == '%' ? '_' : c;
    make<0>(call, &output, &expected);
  }
  std::string gathered(output.c_str(), static_cast<size_t>(output.length()));
  FUZZ_CHECK(gathered == expected);

  // The report's lines: one per line feed, and the rest when there is one.
  std::string lines;
  messageLines(&lines, gathered);
  size_t feeds = 0;
  for (char c : gathered)
    feeds += c == '\n';
  size_t count = 0;
  for (size_t at = 0; at < lines.size(); at = lines.find('\n', at) + 1) {
    FUZZ_CHECK(lines.compare(at, 6, "    | ") == 0);
    ++count;
  }
  FUZZ_CHECK(count == feeds + (gathered.empty() || gathered.back() != '\n' ? 1 : 0));

  VmStartFact fact;
  fact.step = VmStartStep::kAttempted;
  fact.outcome = outcome;
  fact.vmLibrary = "C:\\Java\\bin\\server\\jvm.dll";
  fact.timeoutSeconds = 30;
  fact.output = gathered;
  JsonWriter json;
  json.beginObject();
  vmStartJson(fact, &json);
  json.endObject();
  std::vector<std::string> strings;
  FUZZ_CHECK(JsonReader(json.text()).document(&strings));
  bool found = false;
  for (size_t i = 0; i + 1 < strings.size() && !found; ++i)
    found = strings[i] == "output" && strings[i + 1] == ansiToUtf8(gathered);
  FUZZ_CHECK(found);
  return 0;
}
