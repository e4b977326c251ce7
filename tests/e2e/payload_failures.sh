#!/usr/bin/env bash
# Silent installs under Wine in which the payload fails or the application is
# running: the exact error report, the exit status, the temporary payload cleaned
# up, nothing configured after a failure; running copies ended before the payload.
# Usage: payload_failures.sh KELMO-SETUP.EXE KELMO.EXE LNK-INFO.EXE REG-VALUE.EXE
set -uo pipefail
SETUP_EXE=$1 APP_EXE=$2 LNK_INFO_EXE=$3 REG_VALUE_EXE=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/checks.sh"
source "$here/lib/prefix.sh"
source "$here/lib/install_state.sh"

e2e_prefix_start
e2e_find_paths
e2e_learn_taskkill_report

# How the payload behaves | the setup's last line
failure_cases=(
  "KELMO_STANDIN_EXIT_CODE=2|erro: A instalação terminou com o código 2."
  "KELMO_STANDIN_EXIT_CODE=4294967295|erro: A instalação terminou com o código -1."
  "KELMO_STANDIN_SKIP_APP=1|erro: A instalação não deixou o KELMO no lugar esperado."
)
for row in "${failure_cases[@]}"; do
  IFS='|' read -r payload_behaviour error_line <<<"$row"
  e2e_case "payload: $payload_behaviour"
  e2e_reset
  run_setup "$payload_behaviour" --silent
  expect_setup_result 1 $'fase: prepare\nfase: install\n'"$error_line"$'\n'
  expect_no_payload_left
  expect_no_run_value
  expect_no_link
done

# Started without any standard error (a GUI program's usual lot), the setup drops its
# lines and still installs, or fails, with the same exit codes.
no_stderr_cases=(
  "-|0"
  "KELMO_STANDIN_EXIT_CODE=2|1"
)
for row in "${no_stderr_cases[@]}"; do
  IFS='|' read -r payload_behaviour status <<<"$row"
  e2e_case "no standard error, payload: $payload_behaviour"
  e2e_reset
  assignments=()
  [[ $payload_behaviour == - ]] || assignments=("$payload_behaviour")
  SETUP_STATUS=0
  (cd "$E2E_WORK/run" && env "${assignments[@]}" wine "$SETUP_EXE" --silent >/dev/null 2>&-) ||
    SETUP_STATUS=$?
  expect_eq "exit status" "$status" "$SETUP_STATUS"
  if [[ $status == 0 ]]; then
    expect_installed_app "$APP_UNIX"
    expect_run_value "\"$APP_WIN\""
  else
    expect_no_run_value
  fi
done

# The stand-in payload exits 3 if it sees a kelmo.exe, so the install succeeds only
# if the copy started from the installed place was ended before it.
e2e_case "running copy ended before the payload"
e2e_reset
run_setup --silent --no-desktop
expect_success
(cd "$E2E_WORK/run" && KELMO_APP_LOG="$RUN_DIR_WIN\\app.log" KELMO_APP_WAIT_MS=4294967295 \
  wine "$APP_WIN" >/dev/null 2>&1) &
app_pid=$!
for _ in $(seq 100); do
  [[ -s "$E2E_WORK/run/app.log" ]] && break
  sleep 0.1
done
if [[ ! -s "$E2E_WORK/run/app.log" ]]; then
  e2e_fail "the installed kelmo.exe did not start"
else
  run_setup KELMO_STANDIN_FAIL_IF_RUNNING=1 --silent --no-desktop
  expect_eq "exit status" 0 "$SETUP_STATUS"
  expect_file_text "stderr" $'fase: prepare\nfase: install\nfase: configure\nfase: done\n' "$E2E_WORK/stderr"
  # taskkill reports the copy it ended, on the setup's stdout; the setup adds nothing.
  if grep -qv 'kelmo\.exe' "$E2E_WORK/stdout" || [[ ! -s "$E2E_WORK/stdout" ]]; then
    e2e_fail "stdout should hold only taskkill's report on kelmo.exe, got:"
    cat -A "$E2E_WORK/stdout"
  fi
  expect_installed_app "$APP_UNIX"
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && e2e_fail "the running kelmo.exe was not ended"
fi

e2e_finish
