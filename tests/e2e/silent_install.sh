#!/usr/bin/env bash
# Silent installs that succeed, under Wine: the phase lines, the installed
# application, the start-with-Windows entry and the desktop shortcut, for the options
# that change them, and the command line the payload is started with.
# Usage: silent_install.sh KELMO-SETUP.EXE KELMO.EXE LNK-INFO.EXE REG-VALUE.EXE
set -uo pipefail
SETUP_EXE=$1 APP_EXE=$2 LNK_INFO_EXE=$3 REG_VALUE_EXE=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/checks.sh"
source "$here/lib/prefix.sh"
source "$here/lib/install_state.sh"

e2e_prefix_start
e2e_find_paths
e2e_learn_taskkill_report

expect_full_install() {
  expect_success
  expect_no_payload_left
  expect_installed_app "$APP_UNIX"
  expect_run_value "\"$APP_WIN\""
  expect_link "$APP_WIN" "$INSTALL_WIN"
}

# The payload takes its time, so a setup that does not wait for it to end finds no
# application yet; its log shows how it was started.
e2e_case "fresh install"
e2e_reset
run_setup KELMO_STANDIN_DELAY_MS=1500 KELMO_STANDIN_LOG="$RUN_DIR_WIN\\payload.log" --silent
expect_full_install
escape() { sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1"; }
payload_line="^\"$(escape "$TEMP_WIN")\\\\kelmo-payload-[1-9][0-9]*\\.exe\" /S"$'\t'"$(escape "$RUN_DIR_WIN")\$"
if [[ ! -f "$E2E_WORK/run/payload.log" ]]; then
  e2e_fail "the payload did not log its start"
elif [[ $(wc -l <"$E2E_WORK/run/payload.log") -ne 1 ]] ||
  ! [[ $(cat "$E2E_WORK/run/payload.log") =~ $payload_line ]]; then
  e2e_fail "payload command line and folder: expected one line matching"
  echo "  $payload_line"
  echo "  got:"
  cat -A "$E2E_WORK/run/payload.log"
fi

e2e_case "install over an earlier one"
e2e_reset
seed_run_value
seed_link
run_setup --silent
expect_full_install

# Flags given | seeded before | Run value after | shortcut after
option_cases=(
  "--silent --no-autostart|run value|absent|written"
  "--silent --no-desktop|link|written|untouched"
  "--no-desktop --no-autostart --silent|-|absent|absent"
  "--no-autostart --silent --no-desktop|run value, link|absent|untouched"
)
for row in "${option_cases[@]}"; do
  IFS='|' read -r flags seeded run_after link_after <<<"$row"
  e2e_case "options: $flags (earlier: $seeded)"
  e2e_reset
  [[ $seeded == *"run value"* ]] && seed_run_value
  [[ $seeded == *link* ]] && seed_link
  read -ra args <<<"$flags"
  run_setup "${args[@]}"
  expect_success
  expect_installed_app "$APP_UNIX"
  case $run_after in
    written) expect_run_value "\"$APP_WIN\"" ;;
    absent) expect_no_run_value ;;
  esac
  case $link_after in
    written) expect_link "$APP_WIN" "$INSTALL_WIN" ;;
    untouched) expect_seeded_link ;;
    absent) expect_no_link ;;
  esac
done

e2e_case "user folder with letters outside ASCII"
e2e_reset
e2e_use_localappdata 'C:\users\joão\AppData\Local'
run_setup --silent
expect_full_install
expect_eq "install folder on disk" "$WINEPREFIX/drive_c/users/joão/AppData/Local/KELMO/kelmo.exe" \
  "$(ls -d "$WINEPREFIX"/drive_c/users/jo*/AppData/Local/KELMO/kelmo.exe 2>/dev/null)"
e2e_use_localappdata "$LOCALAPPDATA_WIN"

# Only the exact "--silent" selects silent mode; anything else asks for the window,
# which this build cannot open yet, and nothing is installed.
for args in "" "--SILENT" "-silent" "--silent=1" "--no-desktop /S"; do
  e2e_case "window mode asked for: [$args]"
  e2e_reset
  read -ra argv <<<"$args"
  run_setup "${argv[@]}"
  expect_eq "exit status" 101 "$SETUP_STATUS"
  [[ $(head -c 29 "$E2E_WORK/stderr") == "falha ao iniciar o instalador" ]] ||
    e2e_fail "stderr should begin with the start-up failure, got: $(cat "$E2E_WORK/stderr")"
  [[ ! -e "$INSTALL_UNIX" ]] || e2e_fail "window mode installed something"
done

e2e_finish
