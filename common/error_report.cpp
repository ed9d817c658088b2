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
static_assert(sizeof(kMessageFormats) / sizeof(kMessageFormats[0]) == kMessageCount,
              "one format for each message");

}  // namespace

const MessageFormat& messageFormatOf(Message message) {
  return kMessageFormats[static_cast<int>(message) - 1];
}

namespace {

const int kLongestDownloadPage = 512;

bool isPageCharacter(unsigned char c) {
  return c >= 0x20 && c <= 0x7E && c != '%' && c != '"';
}

}  // namespace

AnsiString downloadPageOfImage(const unsigned char* image, size_t size) {
  AnsiString page;
  const size_t leadLength = sizeof(messages::kJreNotFoundLead) - 1;
  for (size_t at = 0; at + leadLength <= size; ++at) {
    size_t matched = 0;
    while (matched < leadLength &&
           image[at + matched] == static_cast<unsigned char>(messages::kJreNotFoundLead[matched]))
      ++matched;
    if (matched < leadLength)
      continue;
    const unsigned char* address = image + at + leadLength;
    size_t left = size - at - leadLength;
    size_t length = 0;
    while (length < left && length <= kLongestDownloadPage && isPageCharacter(address[length]))
      ++length;
    // The lead alone may be there too, followed by its zero byte.
    if (length > 0 && length <= kLongestDownloadPage && length < left && address[length] == 0) {
      page.assign(reinterpret_cast<const char*>(address), static_cast<int>(length));
      return page;
    }
  }
  return page;
}

AnsiString formatFailureForPage(const LaunchFailure& failure, const char* downloadPage) {
  if (!failure.isMessage() || failure.which() != Message::kJreNotFound || !*downloadPage)
    return formatFailure(failure);
  AnsiString format;
  if (!format.assign(messages::kJreNotFoundLead) || !format.append(downloadPage))
    return AnsiString();
  return formatted(format.c_str(), failure.text());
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

void endFailureLine(AnsiString* text) {
  if (!text->empty() && (*text)[text->length() - 1] != '\n' && !text->append('\n'))
    text->clear();
}

AnsiString formatFailureLine(const LaunchFailure& failure) {
  AnsiString text = formatFailure(failure);
  endFailureLine(&text);
  return text;
}
