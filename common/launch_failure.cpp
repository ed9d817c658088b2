#include "common/launch_failure.h"

#include "base/platform.h"

namespace {

void freeText(void*, void*, const char* text) {
  freeMemory(const_cast<char*>(text));
}

}  // namespace

LaunchFailure& LaunchFailure::operator=(LaunchFailure&& other) noexcept {
  // Without this test a self-assignment would release the text and end as kNone.
  if (this != &other) {
    releaseText();
    take(other);
  }
  return *this;
}

void LaunchFailure::take(LaunchFailure& other) {
  kind_ = other.kind_;
  message_ = other.message_;
  text_ = other.text_;
  code_ = other.code_;
  release_ = other.release_;
  releaseOwner_ = other.releaseOwner_;
  releaseObject_ = other.releaseObject_;
  java_ = static_cast<AnsiString&&>(other.java_);
  other.kind_ = kNone;
  other.release_ = nullptr;
}

void LaunchFailure::releaseText() {
  if (release_)
    release_(releaseOwner_, releaseObject_, text_);
  release_ = nullptr;
}

LaunchFailure LaunchFailure::silent() {
  LaunchFailure failure;
  failure.kind_ = kSilent;
  return failure;
}

LaunchFailure LaunchFailure::noMemory() {
  LaunchFailure failure;
  failure.kind_ = kNoMemory;
  return failure;
}

// The text is only borrowed here, so it must stay valid for as long as the failure is read.
LaunchFailure LaunchFailure::message(Message message, const char* text, int code) {
  LaunchFailure failure;
  failure.kind_ = kMessage;
  failure.message_ = message;
  failure.text_ = text;
  failure.code_ = code;
  return failure;
}

LaunchFailure LaunchFailure::message(Message message, int code) {
  return LaunchFailure::message(message, nullptr, code);
}

LaunchFailure LaunchFailure::messageOwning(Message message, AnsiString&& text) {
  char* owned = text.release();
  // An empty text holds no memory of its own.
  if (!owned)
    return LaunchFailure::message(message, "");
  // From here the failure owns the memory, and freeText gives it back.
  LaunchFailure failure = LaunchFailure::message(message, owned);
  failure.releaseTextWith(freeText, nullptr, nullptr);
  return failure;
}

LaunchFailure LaunchFailure::describedByJava(AnsiString&& description) {
  LaunchFailure failure = silent();
  failure.java_ = static_cast<AnsiString&&>(description);
  return failure;
}

// An earlier release function is replaced without being called.
void LaunchFailure::releaseTextWith(TextRelease release, void* owner, void* object) {
  release_ = release;
  releaseOwner_ = owner;
  releaseObject_ = object;
}
