#!/usr/bin/env bash
# The main job: builds kelmo-setup.exe with the stand-in installer as payload
# (or the installer in payload/kelmo-installer.exe), runs a silent install under
# Wine in a throwaway prefix, and shows what the install left behind.
set -euo pipefail

cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset windows >/dev/null
cmake --build --preset windows --target kelmo-setup lnk-info reg-value

build=build/windows
work=$(mktemp -d "${TMPDIR:-/tmp}/kelmo-demo.XXXXXX")
# Wine links the prefix's Desktop to $HOME: a home of its own keeps the
# shortcut off the real one.
export HOME="$work/home" WINEPREFIX="$work/prefix"
mkdir -p "$HOME" "$WINEPREFIX"
export WINEDEBUG=-all LC_ALL=C.UTF-8 WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k >/dev/null 2>&1; wineserver -w >/dev/null 2>&1; rm -rf "$work"' EXIT
wineserver -p >/dev/null 2>&1
wineboot -i >/dev/null 2>&1

echo "== kelmo-setup.exe --silent (standard error follows)"
status=0
wine "$build/kelmo-setup.exe" --silent || status=$?
echo "== exit code: $status"

local_app_data=$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')
desktop=$(wine cmd /c echo %USERPROFILE%\\Desktop 2>/dev/null | tr -d '\r')
echo "== installed application"
ls -l "$(winepath -u "$local_app_data\\KELMO\\kelmo.exe" 2>/dev/null)" || true
echo "== start-with-Windows value (HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run, KELMO)"
wine "$build/tests/e2e/reg-value.exe" 'Software\Microsoft\Windows\CurrentVersion\Run' KELMO || true
echo "== desktop shortcut $desktop\\KELMO.lnk"
wine "$build/tests/e2e/lnk-info.exe" "$desktop\\KELMO.lnk" || true
exit "$status"
