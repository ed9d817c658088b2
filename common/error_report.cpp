#include "common/error_report.h"

#include "base/platform.h"
#include "common/download_page.h"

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
    {messages::kJreNotFoundLead, nullptr},  // and the download page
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

// Any message but the one that names a download page; Java's cause, where
// there is one, after a blank line.
AnsiString formatOtherFailure(const LaunchFailure& failure) {
  AnsiString text;
  if (!failure.isMessage())
    return text;
  const MessageFormat& format = messageFormatOf(failure.shownMessage());
  if (!format.format) {
    text.assign(format.fixedText);
    return text;
  }
  // A %d that the format lacks is never read.
  text = formatted(format.format, format.fixedText ? format.fixedText : failure.text(),
                   failure.code());
  const AnsiString& cause = failure.javaText();
  if (!text.empty() && !cause.empty() &&
      (!text.append('\n') || !text.append(cause.c_str(), cause.length())))
    text.clear();
  return text;
}

// Message 6: its lead formatted, then the page, in the one buffer of the
// format's limit (the phrase and the 512 characters of a page fit in it).
AnsiString formatWithPage(const LaunchFailure& failure, const char* page, int length) {
  AnsiString text = formatted(messages::kJreNotFoundLead, failure.text());
  if (text.empty() || !text.append(page, length))
    return AnsiString();
  return text;
}

}  // namespace

AnsiString formatJavaDescription(const LaunchFailure& failure) {
  AnsiString text;
  const AnsiString& description = failure.javaText();
  if (!failure.isSilent() || description.empty())
    return text;
  int lines = 0;
  int kept = description.length();
  int total = 0;
  for (int i = 0; i < description.length(); ++i) {
    if (description[i] != '\n')
      continue;
    ++total;
    if (++lines == kJavaDescriptionLines - 1 && kept == description.length())
      kept = i + 1;
  }
  // A last line without its line feed counts too.
  if (description[description.length() - 1] != '\n')
    ++total;
  if (total <= kJavaDescriptionLines) {
    text.assign(description.c_str(), description.length());
    return text;
  }
  if (text.assign(description.c_str(), kept)) {
    AnsiString rest = formatted("... %d more lines\n", total - (kJavaDescriptionLines - 1));
    if (rest.empty() || !text.append(rest.c_str(), rest.length()))
      text.clear();
  }
  return text;
}

AnsiString formatFailureForPage(const LaunchFailure& failure, const char* downloadPage) {
  if (!failure.isMessage() || failure.shownMessage() != Message::kJreNotFound)
    return formatOtherFailure(failure);
  if (!*downloadPage)
    downloadPage = PELLWORTH_DEFAULT_DOWNLOAD_PAGE;
  return formatWithPage(failure, downloadPage, textLength(downloadPage));
}

AnsiString formatFailure(const LaunchFailure& failure) {
  if (!failure.isMessage() || failure.shownMessage() != Message::kJreNotFound)
    return formatOtherFailure(failure);
  // The exe's resource is read only for the message that names it.
  DownloadPage page = ownDownloadPage();
  return formatWithPage(failure, page.text, page.length);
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
