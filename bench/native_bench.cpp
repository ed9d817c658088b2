// Runs two commands alternately on the build machine and prints how long A
// takes against B, as ratios only; the native counterpart of startup_bench.
//   native_bench PAIRS A_PROGRAM [A_ARGUMENT...] -- B_PROGRAM [B_ARGUMENT...]
// Within a pair the order alternates (AB, BA, AB...). Output goes to
// /dev/null; both commands must exit with 0.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <vector>

#include "bench/paired_runs.h"

extern char** environ;

namespace {

double runOnce(char** command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child;
  if (posix_spawn(&child, command[0], &actions, nullptr, command, environ) != 0) {
    fprintf(stderr, "cannot start %s\n", command[0]);
    exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  clock_gettime(CLOCK_MONOTONIC, &end);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "%s did not exit with 0 (status %d)\n", command[0], status);
    exit(1);
  }
  return (end.tv_sec - start.tv_sec) * 1000.0 + (end.tv_nsec - start.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  int separator = 0;
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      separator = i;
      break;
    }
  }
  int pairs = argc > 1 ? atoi(argv[1]) : 0;
  if (pairs < 1 || separator <= 2 || separator + 1 >= argc) {
    fprintf(stderr, "usage: native_bench PAIRS A_PROGRAM [ARG...] -- B_PROGRAM [ARG...]\n");
    return 2;
  }
  argv[separator] = nullptr;
  char** commandA = argv + 2;
  char** commandB = argv + separator + 1;
  printPairedRatio(pairs, [&] { return runOnce(commandA); }, [&] { return runOnce(commandB); });
  return 0;
}
