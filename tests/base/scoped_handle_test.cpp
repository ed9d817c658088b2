/*
 * Runs ScopedHandle over plain ints, so that ownership shows as a list of closed numbers.
 * CountingTraits::close adds each number to `closed` and answers with `closeSucceeds`. The tests
 * move, reset or release owners, often inside a block of their own, and compare the list
 * afterwards. Both globals are shared by the tests, so the fixture puts them back before each one.
 */
#include "base/scoped_handle.h"

#include <windows.h>

#include <vector>

#include "gtest/gtest.h"

namespace {

// Handles are small numbers, 0 is none; every close is recorded and changes
// the last error, as a failing CloseHandle would.
std::vector<int> closed;
bool closeSucceeds = true;

struct CountingTraits {
  typedef int Handle;
  static int invalid() { return 0; }
  static bool close(int handle) {
    closed.push_back(handle);
    SetLastError(ERROR_INVALID_HANDLE);
    return closeSucceeds;
  }
};

typedef ScopedHandle<CountingTraits> ScopedNumber;
typedef std::vector<int> Closed;

class ScopedHandleTest : public testing::Test {
 protected:
  void SetUp() override {
    closed.clear();
    closeSucceeds = true;
  }
};

TEST_F(ScopedHandleTest, MovesAndReleasesWithoutClosing) {
  {
    // The inner block ends the lives of all three owners, so the check after it also covers their
    // destructors.
    ScopedNumber none;
    EXPECT_FALSE(none.valid());
    ScopedNumber first(5);
    ScopedNumber second(static_cast<ScopedNumber&&>(first));
    EXPECT_FALSE(first.valid());
    EXPECT_EQ(second.get(), 5);
    ScopedNumber third(6);
    // `second` is left empty by the move, so 5 has one owner and is not closed again when `second`
    // is destroyed.
    third = static_cast<ScopedNumber&&>(second);  // gives back 6
    EXPECT_EQ(closed, Closed({6}));
    EXPECT_EQ(third.get(), 5);
    EXPECT_EQ(third.release(), 5);
    EXPECT_FALSE(third.valid());
  }
  EXPECT_EQ(closed, Closed({6})) << "5 was released, nothing else was held";
}

TEST_F(ScopedHandleTest, ResetClosesTheOldHandleOnce) {
  {
    ScopedNumber number(1);
    number.reset(2);
    EXPECT_EQ(closed, Closed({1}));
    number.reset(2);  // the same: kept, not closed
    EXPECT_EQ(closed, Closed({1}));
    EXPECT_EQ(number.get(), 2);
    number.reset();
    EXPECT_EQ(closed, Closed({1, 2}));
    EXPECT_FALSE(number.valid());
    number.reset(3);
  }
  EXPECT_EQ(closed, Closed({1, 2, 3}));
}

TEST_F(ScopedHandleTest, AFailingCloseStillLetsGo) {
  closeSucceeds = false;
  {
    ScopedNumber number(3);
    number.reset(4);
    EXPECT_EQ(number.get(), 4) << "the new handle is kept";
  }
  EXPECT_EQ(closed, Closed({3, 4})) << "each closed once, none again";
}

// Each case must close 7 and nothing else. The destructor case is judged by the last error set
// before the call, the other two also check it right after their own step.
TEST_F(ScopedHandleTest, ClosingKeepsTheCallersLastError) {
  closeSucceeds = false;
  const struct {
    const char* how;
    void (*close)();
  } cases[] = {
      {"destructor", [] { ScopedNumber number(7); }},
      {"reset", [] {
         ScopedNumber number(7);
         SetLastError(ERROR_FILE_NOT_FOUND);
         number.reset(8);
         EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
         // Lets go of 8 unclosed: otherwise the destructor would add it and the list would be 7,
         // 8.
         number.release();
       }},
      {"move", [] {
         ScopedNumber number(7);
         ScopedNumber other(8);
         SetLastError(ERROR_FILE_NOT_FOUND);
         number = static_cast<ScopedNumber&&>(other);
         EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
         number.release();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    closed.clear();
    SetLastError(ERROR_FILE_NOT_FOUND);
    c.close();
    EXPECT_EQ(closed, Closed({7}));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  }
}

}  // namespace
