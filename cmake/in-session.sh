#!/usr/bin/env bash
# Runs a command that starts Wine itself (a test script) in the session that
# CTest gave its test (cmake/session-env.sh); Wine programs that it starts
# through cmake/wine-run.sh stay in that session.
#   cmake/in-session.sh COMMAND [ARG...]
set -u
. "$(dirname "$0")/session-env.sh"
exec "$@"
