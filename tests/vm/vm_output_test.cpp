/*
 * Checks that appendVmOutput adds formatted text whole, for lengths on both sides of
 * kVmOutputStackPiece, and returns the number of characters it added.
 */
#include "vm/vm_output.h"

#include <string>

#include "gtest/gtest.h"

namespace {

int append(AnsiString* output, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  int length = appendVmOutput(output, format, arguments);
  va_end(arguments);
  return length;
}

std::string text(const AnsiString& s) {
  // The length is passed because a string built from the pointer alone would end at the first zero
  // character.
  return std::string(s.c_str(), static_cast<size_t>(s.length()));
}

TEST(AppendVmOutput, GathersEveryPieceInOrderOnTheStackAndBeyondIt) {
  AnsiString output;
  EXPECT_EQ(append(&output, "Error: %s\n", "Could not create the Java Virtual Machine."), 50);
  std::string wide(kVmOutputStackPiece - 1, 'x');
  EXPECT_EQ(append(&output, "%s", wide.c_str()), kVmOutputStackPiece - 1);
  EXPECT_EQ(append(&output, "[%*d]", kVmOutputStackPiece * 3, 7), kVmOutputStackPiece * 3 + 2);
  EXPECT_EQ(text(output), "Error: Could not create the Java Virtual Machine.\n" + wide + "[" +
                              std::string(kVmOutputStackPiece * 3 - 1, ' ') + "7]");
}

TEST(AppendVmOutput, KeepsAZeroCharacterAndWhatFollowsIt) {
  for (int width : {8, kVmOutputStackPiece * 2}) {
    AnsiString output;
    // Width 8 gives the zero character, seven spaces and the two brackets, so 10 characters.
    EXPECT_EQ(append(&output, "<%-*c>", width, 0), width + 2);
    EXPECT_EQ(text(output), "<" + std::string(1, '\0') + std::string(width - 1, ' ') + ">") << width;
  }
}

}  // namespace
