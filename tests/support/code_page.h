#ifndef PELLWORTH_TESTS_SUPPORT_CODE_PAGE_H_
#define PELLWORTH_TESTS_SUPPORT_CODE_PAGE_H_

// True when this process runs with the double-byte code page 932. Wine takes
// the code page from the Unix locale when a process starts from Unix, so CTest
// runs the code page tests once more with LC_ALL=ja_JP.UTF-8; this fails the
// test when that run did not get code page 932, or a plain run did.
bool underCodePage932();

#endif  // PELLWORTH_TESTS_SUPPORT_CODE_PAGE_H_
