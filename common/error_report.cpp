#include "common/error_report.h"

#include "base/platform.h"

namespace {

AnsiString formatted(const char* format, ...) {
  AnsiString message;
  char* buffer = message.writableBuffer(kFormatLimit);
  if (buffer) {
    va_list arguments;
    va_start(arguments, format);
    formatText(buffer, format, arguments);
    va_end(arguments);
    message.adoptLength();
  }
  return message;
}

}  // namespace

namespace {

// In the order of Message, from 1.
const MessageFormat kMessageFormats[] = {
    {messages::kComErrorFormat, messages::kComInitializeFailed},
    {messages::kComErrorFormat, messages::kModuleInitializeFailed},
    {messages::kWindowsExceptionFormat, messages::kModulePathFailed},
    {nullptr, messages::kClassPathMissing},
    {nullptr, messages::kMainClassMissing},
    {messages::kJreNotFoundFormat, nullptr},
    {messages::kJvmNotFoundFormat, nullptr},
    {messages::kVmLibraryLoadFailedFormat, nullptr},
    {messages::kWindowsExceptionFormat, messages::kCreateJavaVmMissing},
    {messages::kWindowsExceptionFormat, messages::kGetDefaultInitArgsMissing},
    {messages::kJniExceptionFormat, messages::kCreateJavaVmFailed},
    {messages::kMainClassStringFailedFormat, nullptr},
    {messages::kMainClassNotFoundFormat, nullptr},
    {nullptr, messages::kMainMethodMissing},
};

}  // namespace

const MessageFormat& messageFormatOf(Message message) {
  return kMessageFormats[static_cast<int>(message) - 1];
}

AnsiString formatFailure(const LaunchFailure& failure) {
  AnsiString text;
  if (!failure.isMessage())
    return text;
  const MessageFormat& format = messageFormatOf(failure.which());
  if (!format.format) {
    text.assign(format.fixedText);
    return text;
  }
  // A %d that the format lacks is never read.
  return formatted(format.format, format.fixedText ? format.fixedText : failure.text(),
                   failure.code());
}

AnsiString formatFailureLine(const LaunchFailure& failure) {
  AnsiString text = formatFailure(failure);
  if (!text.empty() && text[text.length() - 1] != '\n' && !text.append('\n'))
    text.clear();
  return text;
}
