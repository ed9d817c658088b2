#include <windows.h>

#include "launcher/launch_sequence.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return runLauncher(instance);
}
