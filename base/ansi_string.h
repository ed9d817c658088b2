#ifndef PELLWORTH_BASE_ANSI_STRING_H_
#define PELLWORTH_BASE_ANSI_STRING_H_

// 8-bit text in the system's ANSI code page, on the process heap. Mutators
// return false when memory cannot be had and leave the text as it was.
// Copying is deleted; move, or assign() explicitly.
class AnsiString {
 public:
  AnsiString() = default;
  explicit AnsiString(const char* text);
  ~AnsiString();

  AnsiString(AnsiString&& other) noexcept;
  AnsiString& operator=(AnsiString&& other) noexcept;
  AnsiString(const AnsiString&) = delete;
  AnsiString& operator=(const AnsiString&) = delete;

  bool assign(const char* text);
  bool assign(const char* text, int length);
  bool append(const char* text);
  bool append(const char* text, int length);
  bool append(char c) { return append(&c, 1); }
  // Makes room for `capacity` characters plus the terminator.
  bool reserve(int capacity);
  // Cuts the text to `length` characters (no-op when it is shorter).
  void truncate(int length);
  // Empties the text and frees its memory.
  void clear();

  // Never null: an empty string gives "".
  const char* c_str() const { return data_ ? data_ : ""; }
  int length() const { return length_; }
  bool empty() const { return length_ == 0; }
  // The terminator (0) at index length(), also for an empty string.
  char operator[](int index) const { return c_str()[index]; }
  void setAt(int index, char c) { data_[index] = c; }

  // A writable buffer of `capacity` characters plus the terminator, for APIs
  // that fill one; call adoptLength() afterwards. Null when memory is short.
  char* writableBuffer(int capacity);
  // Takes the length from the terminator that an API wrote.
  void adoptLength();

  // Gives up the text's memory to the caller, who frees it with freeMemory;
  // null for an empty string that holds none. The string is left empty.
  char* release();

 private:
  char* data_ = nullptr;
  int length_ = 0;
  int capacity_ = 0;
};

bool operator==(const AnsiString& a, const char* b);

#endif  // PELLWORTH_BASE_ANSI_STRING_H_
