#!/bin/sh
# Starts and stops the one Wine session that roster.exe's tests share (WINEPREFIX in
# the build directory): a persistent wineserver, so that parallel runs never race to
# start one, and a prefix made before the first test. Everything Wine starts here is
# kept away from the test's pipes: its services hold the handles they inherit.
# Usage: wine_session.sh start|stop
case "$1" in
  start)
    mkdir -p "$WINEPREFIX"
    wineserver -k </dev/null >/dev/null 2>&1  # left over from a run that was cut short
    # The prefix is made, and every process that making it started has ended, before
    # the session's server starts: the first tests never meet a prefix half made.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init </dev/null >/dev/null 2>&1
    wineserver -w </dev/null >/dev/null 2>&1
    wineserver -p </dev/null >/dev/null 2>&1 || exit 1
    # One program run to its end starts the session's own services, so that no test
    # is the first to start them.
    wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
  stop)
    wineserver -k </dev/null >/dev/null 2>&1
    exit 0
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
