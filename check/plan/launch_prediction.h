#ifndef PELLWORTH_CHECK_LAUNCH_PREDICTION_H_
#define PELLWORTH_CHECK_LAUNCH_PREDICTION_H_

#include <string>
#include <vector>

#include "check/report/check_report.h"

struct CheckRequest {
  std::string launcher;                // as given, against the tool's current folder
  std::string currentFolder;           // "" for the launcher's folder
  std::vector<std::string> arguments;  // the launcher's, already split
  bool startVm = false;                // load the VM library and start the VM
  unsigned long startVmTimeoutSeconds = 30;
};

// Tells what the launcher at request.launcher, started with those arguments
// in that current folder, would do on this machine, step by step as its
// launch sequence goes, through the launcher's own plan. False with
// `usageError` when the launcher is no PE image of i386 or AMD64 or the
// current folder does not exist. Changes this process's current folder to
// the launch's; writes nothing, shows no window, and loads no library unless
// request.startVm asks it to start the VM (checkVmStart).
bool predictLaunch(const CheckRequest& request, CheckReport* report, std::string* usageError);

#endif  // PELLWORTH_CHECK_LAUNCH_PREDICTION_H_
