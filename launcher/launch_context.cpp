#include "launcher/launch_context.h"

#include "splash/splash_screen.h"
#include "vm/java_main.h"

LaunchContext::~LaunchContext() {
  // The splash goes first: destroying the VM waits for the Java program.
  destroySplashScreen(*this);
  destroyVm(*this);
}
