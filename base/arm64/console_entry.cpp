// The console twin's entry point in the ARM64 build (base/arm64/start_up.cpp).
#include <stdlib.h>

int main();

extern "C" void __main();

extern "C" void mainCRTStartup() {
  __main();
  exit(main());
}
