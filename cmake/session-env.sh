# Sourced by wine-run.sh and in-session.sh: in a test that CTest gave one of
# the sessions of test-session.sh sessions=N (its RESOURCE_GROUPS, see
# tests/CMakeLists.txt), that session's Wine prefix and display in place of
# the first session's.
if [ -n "${PELLWORTH_SESSIONS:-}" ] && [ -n "${CTEST_RESOURCE_GROUP_0_SESSION:-}" ]; then
  pellworth_session=${CTEST_RESOURCE_GROUP_0_SESSION#id:}
  pellworth_session=${pellworth_session%%,*}
  if [ ! -f "$PELLWORTH_SESSIONS/$pellworth_session.env" ]; then
    echo "session-env.sh: no session $pellworth_session in $PELLWORTH_SESSIONS" >&2
    exit 2
  fi
  . "$PELLWORTH_SESSIONS/$pellworth_session.env"
  unset pellworth_session
fi
