#include "runtime/runtime_mark.h"

#include "base/ansi_string.h"
#include "common/path_exists.h"
#include "common/runtime_layout.h"

bool probeRuntimeMark(const char* home, LaunchStep step, LaunchObserver* observer, bool* present) {
  AnsiString mark;
  if (!mark.assign(home) || !mark.append(kRuntimeMark))
    return false;
  *present = pathExists(mark.c_str());
  observe(observer, &LaunchObserver::probe, PathProbe{step, mark.c_str(), *present});
  return true;
}
