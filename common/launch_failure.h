#ifndef PELLWORTH_COMMON_LAUNCH_FAILURE_H_
#define PELLWORTH_COMMON_LAUNCH_FAILURE_H_

#include "base/ansi_string.h"
#include "common/messages.h"

// What ended a launch: nothing (success(), also the default), one message of the
// catalogue with its arguments, or a silent end (where there is nothing to
// tell, or the VM has told it on its error output; memory that ran short is
// one such end). A stage returns it; the
// launch sequence reports it once. Move only; the caller must look at it.
class [[nodiscard]] LaunchFailure {
 public:
  LaunchFailure() = default;
  ~LaunchFailure() { releaseText(); }
  LaunchFailure(LaunchFailure&& other) noexcept { take(other); }
  LaunchFailure& operator=(LaunchFailure&& other) noexcept;
  LaunchFailure(const LaunchFailure&) = delete;
  LaunchFailure& operator=(const LaunchFailure&) = delete;

  // Nothing went wrong: the launch goes on.
  static LaunchFailure success() { return LaunchFailure(); }
  static LaunchFailure silent();
  // Memory ran short: silent, since a message would need memory too, and a
  // launch on a guess at what could not be read must not go on.
  static LaunchFailure noMemory();
  // `text` is borrowed: it must outlive the failure (a string of the
  // context, a literal).
  static LaunchFailure message(Message message, const char* text = nullptr, int code = 0);
  static LaunchFailure message(Message message, int code);
  // The failure owns the text it shows (a phrase made for it).
  static LaunchFailure messageOwning(Message message, AnsiString&& text);
  // Silent, as the VM has described it on its error output; `description`
  // is that description (UTF-8), for a launcher without an error output.
  static LaunchFailure describedByJava(AnsiString&& description);

  // Java's own word on a message's cause (UTF-8), shown after the message.
  void addJavaCause(AnsiString&& cause) { java_ = static_cast<AnsiString&&>(cause); }

  // The text belongs to another owner, who takes it back when the failure
  // goes (the VM's copy of a string): release(owner, object, text).
  typedef void (*TextRelease)(void* owner, void* object, const char* text);
  void releaseTextWith(TextRelease release, void* owner, void* object);

  bool failed() const { return kind_ != kNone; }
  bool isSilent() const { return kind_ == kSilent || kind_ == kNoMemory; }
  bool isNoMemory() const { return kind_ == kNoMemory; }
  bool isMessage() const { return kind_ == kMessage; }
  // The message of the catalogue that a message failure shows.
  Message shownMessage() const { return message_; }
  // The %s argument, or null when the message takes none.
  const char* text() const { return text_; }
  int code() const { return code_; }
  // What Java said of it (describedByJava, addJavaCause); empty when nothing.
  const AnsiString& javaText() const { return java_; }

 private:
  enum Kind : unsigned char { kNone, kSilent, kNoMemory, kMessage };
  void take(LaunchFailure& other);
  void releaseText();

  // Small, as a failure is made and moved at every step of a launch.
  Kind kind_ = kNone;
  Message message_ = Message::kComInitialize;
  int code_ = 0;
  const char* text_ = nullptr;
  TextRelease release_ = nullptr;
  void* releaseOwner_ = nullptr;
  void* releaseObject_ = nullptr;
  AnsiString java_;
};

// Returns the failure that `expression` gives from the calling function, if
// it gives one.
#define RETURN_IF_FAILED(expression)        \
  do {                                      \
    LaunchFailure failure_ = (expression);  \
    if (failure_.failed())                  \
      return failure_;                      \
  } while (false)

#endif  // PELLWORTH_COMMON_LAUNCH_FAILURE_H_
