# Sourced by the end-to-end suites. One throwaway Wine prefix per suite: created once
# (that costs seconds), shared by the suite's cases, served by one persistent
# wineserver, and removed with everything in it when the suite exits.

e2e_prefix_start() {
  E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kelmo-e2e.XXXXXX") || exit 1
  trap e2e_prefix_stop EXIT
  # Wine links the prefix's Desktop to $HOME: a home of the suite's own keeps the
  # setup's shortcut off the real one.
  export HOME="$E2E_WORK/home"
  export WINEPREFIX="$E2E_WORK/prefix"
  export WINEDEBUG=-all
  # No desktop entries on the host, and no offer to install Mono or Gecko.
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=;mshtml="
  # Arguments such as C:\users\joão reach Wine as UTF-8.
  export LC_ALL=C.UTF-8
  unset DISPLAY WAYLAND_DISPLAY
  mkdir -p "$HOME" "$E2E_WORK/run" "$WINEPREFIX"
  # Persistent before the first Wine program: started later, it finds wineboot's
  # short-lived server in place and gives up.
  if ! wineserver -p; then
    echo "wineserver -p failed"
    exit 1
  fi
  if ! wineboot -i >"$E2E_WORK/wineboot.log" 2>&1; then
    echo "wineboot -i failed:"
    cat "$E2E_WORK/wineboot.log"
    exit 1
  fi
}

e2e_prefix_stop() {
  local status=$?
  # Also under "set -e" (the benchmark): a server already gone must not stop the removal.
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$E2E_WORK"
  exit "$status"
}

# The value of a variable in the Windows environment of the prefix.
e2e_windows_env() {
  wine cmd /c echo "%$1%" | tr -d '\r\n'
}
