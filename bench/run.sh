#!/usr/bin/env bash
# Times a silent install with a payload as large as the real installer, under Wine,
# and prints what the setup costs on top of its payload, in time and in bytes.
# Reports figures; asserts nothing. Not part of the test run.
#
# Usage: bench/run.sh            (RUNS=n sets the number of timed runs, default 7)
#
# Targets: a silent install should take at most about 0.3 s more than the 400 ms
# pause plus the payload's own run; the setup should add well under 512 KiB to the
# payload's size.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-7}
build=build/windows-bench
payload_size=49551715

cd "$root"
echo "== building $build with the padded stand-in installer"
cmake --preset windows -B "$build" -DKELMO_STANDIN_PAD=ON >/dev/null
cmake --build "$build" -j2 --target kelmo-setup

setup="$root/$build/kelmo-setup.exe"
payload="$root/$build/tests/standin/kelmo-installer-standin.exe"
actual_payload_size=$(stat -c %s "$payload")
if [[ $actual_payload_size -ne $payload_size ]]; then
  echo "the padded payload is $actual_payload_size bytes, not $payload_size" >&2
  exit 1
fi

source "$root/tests/e2e/lib/prefix.sh"
e2e_prefix_start
temp_unix=$(winepath -u "$(e2e_windows_env TEMP)")
install_unix=$(winepath -u "$(e2e_windows_env LOCALAPPDATA)\\KELMO")
desktop_unix=$(winepath -u "$(e2e_windows_env USERPROFILE)\\Desktop")
cd "$E2E_WORK/run"

# Milliseconds, to the microsecond, that the command took; its output is dropped.
elapsed_ms() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true  # taskkill fails when nothing runs; that is what it costs
  end=$(date +%s%N)
  awk -v ns=$((end - start)) 'BEGIN { printf "%.1f\n", ns / 1e6 }'
}

# Each timed run starts from the same state: nothing installed, no shortcut.
forget_install() {
  rm -rf "$install_unix" "$desktop_unix/KELMO.lnk" "$temp_unix"/kelmo-payload-*.exe
}

# summary LABEL TIMES...: median, minimum and maximum in milliseconds.
summary() {
  local label=$1
  shift
  printf '%s\n' "$@" | sort -n | awk -v label="$label" '
    { t[NR] = $1 }
    END {
      median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
      printf "%-40s median %8.1f ms   min %8.1f   max %8.1f   (%d runs)\n", label, median, t[1], t[NR], NR
    }'
}

# bench LABEL COMMAND...: one warm-up run, then $runs timed ones.
bench() {
  local label=$1 times=()
  shift
  forget_install
  "$@" >/dev/null 2>&1 || true
  for _ in $(seq "$runs"); do
    forget_install
    times+=("$(elapsed_ms "$@")")
  done
  summary "$label" "${times[@]}"
}

# The payload alone, started from the temporary folder as the setup starts it.
cp "$payload" "$temp_unix/kelmo-bench-payload.exe"
payload_win=$(winepath -w "$temp_unix/kelmo-bench-payload.exe")

# Times of a failing setup would mean nothing.
forget_install
if ! wine "$setup" --silent >/dev/null 2>"$E2E_WORK/setup.stderr"; then
  echo "kelmo-setup.exe --silent failed:" >&2
  cat "$E2E_WORK/setup.stderr" >&2
  exit 1
fi

echo "== timings under Wine ($(wine --version 2>/dev/null)), persistent wineserver"
bench "empty start (wine cmd /c exit)" wine cmd /c exit
bench "taskkill /F /IM kelmo.exe, none running" wine taskkill /F /IM kelmo.exe
bench "payload alone: installer /S" wine "$payload_win" /S
bench "kelmo-setup.exe --silent" wine "$setup" --silent
bench "kelmo-setup.exe --silent --no-desktop" wine "$setup" --silent --no-desktop
rm -f "$temp_unix/kelmo-bench-payload.exe"

# Where the setup's time goes: the payload's log line marks the moment it started,
# after the setup wrote it, ran taskkill and paused.
log_unix="$E2E_WORK/run/payload.log"
log_win=$(winepath -w "$log_unix")
before=() after=()
for _ in $(seq "$runs"); do
  forget_install
  rm -f "$log_unix"
  start=$(date +%s%N)
  KELMO_STANDIN_LOG="$log_win" wine "$setup" --silent >/dev/null 2>&1 || true
  end=$(date +%s%N)
  logged=$(stat -c %.9Y "$log_unix")
  logged=${logged/./}
  before+=("$(awk -v ns=$((logged - start)) 'BEGIN { printf "%.1f\n", ns / 1e6 }')")
  after+=("$(awk -v ns=$((end - logged)) 'BEGIN { printf "%.1f\n", ns / 1e6 }')")
done
summary "  setup start -> payload started" "${before[@]}"
summary "  payload started -> setup ended" "${after[@]}"

setup_size=$(stat -c %s "$setup")
overhead=$((setup_size - payload_size))
echo "== size"
echo "kelmo-setup.exe: $setup_size bytes; payload: $payload_size bytes"
awk -v b="$overhead" 'BEGIN { printf "overhead: %d bytes = %.1f KiB (target: well under 512 KiB)\n", b, b / 1024 }'
echo "target for the install: at most about 300 ms above 400 ms + the payload alone"
