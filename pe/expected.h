#ifndef PELLWORTH_PE_EXPECTED_H_
#define PELLWORTH_PE_EXPECTED_H_

#include <utility>

// What a read of a PE image found: the value, or why there is none. The
// reasons are the reader's own; each tool words them for its readers.
enum class PeError {
  kNoMzHeader,
  kNoPeHeader,
  kOptionalHeaderCutShort,
  kUnknownOptionalHeader,
  kSectionTableCutShort,
  kImportsOutsideFile,
  kExportsOutsideFile,
  kResourceMissing,
};

template <typename T>
class Expected {
 public:
  Expected(T value) : value_(std::move(value)), ok_(true) {}  // NOLINT: a value reads as found
  Expected(PeError error) : error_(error) {}                  // NOLINT: so does a reason

  explicit operator bool() const { return ok_; }
  PeError error() const { return error_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
  PeError error_ = PeError::kNoMzHeader;
  bool ok_ = false;
};

#endif  // PELLWORTH_PE_EXPECTED_H_
