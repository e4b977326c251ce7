#!/usr/bin/env bash
# Runs one Windows program under Wine in a throwaway prefix that is removed
# afterwards, so no test sees what another left in the registry or profile.
# Used as CMake's cross-compiling emulator; passes the program's exit code on.
#
# Wine run by root ignores read-only files and other access checks, so when
# root runs the tests and the unprivileged account made by the install script
# can read the program, the program runs as that account instead.
set -u
runner=kelmo-wine
if [ "$(id -u)" = 0 ] && id "$runner" >/dev/null 2>&1 &&
   runuser -u "$runner" -- test -r "$1" 2>/dev/null; then
  exec runuser -u "$runner" -- env TMPDIR=/tmp "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/kelmo-wine.XXXXXX")
# Wine links the prefix's Desktop to $HOME: a home of its own keeps the tests'
# shortcuts off the real one.
export HOME="$work/home" WINEPREFIX="$work/prefix"
mkdir -p "$HOME" "$WINEPREFIX"
export WINEDEBUG=-all LC_ALL=C.UTF-8
# No desktop entries on the host, no offer to fetch Mono or Gecko.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1
wine "$@"
