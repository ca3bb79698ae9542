#!/bin/sh
# Runs a Windows program under Wine for ctest: `wine-run.sh PROGRAM ARGS...`; with no program it only
# makes sure the Wine session is up. Expects WINEPREFIX, WINELOADER (wine64) and WINESERVER.
#
# The first Wine program of a session starts Wine's background services, and they keep whatever
# output that program had. Were that a test's pipe, ctest would wait for it until the services end.
# So a new session is started here with its own Wine server, kept up while programs come (and one
# minute after the last), and the prefix is booted with its output sent nowhere.
#
# TINTLORE_WINE_DISPLAY, when set, is the X display the session's programs use (scripts/windows-check
# starts a headless one for the window tests); Wine's desktop takes its display from the program that
# starts the session, so every program of the session gets the same one.
set -e
if [ -n "${TINTLORE_WINE_DISPLAY:-}" ]; then
  export DISPLAY="$TINTLORE_WINE_DISPLAY"
fi
if "$WINESERVER" -p60 2>/dev/null; then
  "$WINELOADER" wineboot </dev/null >/dev/null 2>&1
fi
[ $# -eq 0 ] && exit 0
exec "$WINELOADER" "$@"
