# Sourced by the end-to-end suites: runs the setup and looks at what it left behind.
# Needs SETUP_EXE, LNK_INFO_EXE and REG_VALUE_EXE, and a started prefix.

RUN_KEY='Software\Microsoft\Windows\CurrentVersion\Run'
UNINSTALL_KEY='Software\Microsoft\Windows\CurrentVersion\Uninstall\KELMO'
VOLATILE_KEY='Volatile Environment'
LINK_DESCRIPTION='KELMO — Nimbela para Windows'

# Windows and Linux paths of the places the setup touches, for the prefix's user.
e2e_find_paths() {
  LOCALAPPDATA_WIN=$(e2e_windows_env LOCALAPPDATA)
  TEMP_WIN=$(e2e_windows_env TEMP)
  DESKTOP_WIN="$(e2e_windows_env USERPROFILE)\\Desktop"
  RUN_DIR_WIN=$(winepath -w "$E2E_WORK/run")
  TEMP_UNIX=$(winepath -u "$TEMP_WIN")
  DESKTOP_UNIX=$(winepath -u "$DESKTOP_WIN")
  LINK_WIN="$DESKTOP_WIN\\KELMO.lnk"
  LINK_UNIX="$DESKTOP_UNIX/KELMO.lnk"
  e2e_use_localappdata "$LOCALAPPDATA_WIN"
  for p in "$LOCALAPPDATA_WIN" "$TEMP_WIN" "$DESKTOP_WIN" "$TEMP_UNIX" "$DESKTOP_UNIX"; do
    [[ -n "$p" ]] || { echo "could not find the prefix's folders"; exit 1; }
  done
  mkdir -p "$DESKTOP_UNIX"
}

# Points the prefix's LOCALAPPDATA at another folder. Wine builds it from the
# registry at each process start, not from the Linux environment.
e2e_use_localappdata() {
  wine reg add "HKCU\\$VOLATILE_KEY" /v LOCALAPPDATA /d "$1" /f >/dev/null 2>&1
  INSTALL_WIN="$1\\KELMO"
  APP_WIN="$INSTALL_WIN\\kelmo.exe"
  INSTALL_UNIX=$(winepath -u "$INSTALL_WIN")
  APP_UNIX="$INSTALL_UNIX/kelmo.exe"
}

# What taskkill itself prints when there is no kelmo.exe to end. The setup hands
# its standard handles to taskkill, so this is all its own stdout may hold then.
e2e_learn_taskkill_report() {
  TASKKILL_IDLE_REPORT=$(wine taskkill /F /IM kelmo.exe 2>/dev/null; echo x)
  TASKKILL_IDLE_REPORT=${TASKKILL_IDLE_REPORT%x}
}

# Forgets everything an earlier case may have left behind.
e2e_reset() {
  wine reg delete "HKCU\\$RUN_KEY" /v KELMO /f >/dev/null 2>&1
  wine reg delete "HKCU\\$UNINSTALL_KEY" /f >/dev/null 2>&1
  rm -rf "$INSTALL_UNIX" "$LINK_UNIX" "$E2E_WORK"/*.log
  rm -f "$TEMP_UNIX"/kelmo-payload-*.exe
}

# run_setup [NAME=VALUE...] ARG...: runs kelmo-setup.exe from the suite's run
# folder with the variables set; leaves SETUP_STATUS and the files
# $E2E_WORK/stdout and $E2E_WORK/stderr.
run_setup() {
  local assignments=()
  while [[ $# -gt 0 && "$1" =~ ^[A-Z_]+= ]]; do
    assignments+=("$1")
    shift
  done
  SETUP_STATUS=0
  (cd "$E2E_WORK/run" &&
    env "${assignments[@]}" wine "$SETUP_EXE" "$@" >"$E2E_WORK/stdout" 2>"$E2E_WORK/stderr") ||
    SETUP_STATUS=$?
}

# expect_setup_result STATUS STDERR: the exit status, the exact standard error, and a
# standard output that holds only taskkill's report of finding nothing to end.
expect_setup_result() {
  expect_eq "exit status" "$1" "$SETUP_STATUS"
  expect_file_text "stderr" "$2" "$E2E_WORK/stderr"
  expect_file_text "stdout (nothing but taskkill's own report)" "$TASKKILL_IDLE_REPORT" "$E2E_WORK/stdout"
}

expect_success() {
  expect_setup_result 0 $'fase: prepare\nfase: install\nfase: configure\nfase: done\n'
}

expect_no_payload_left() {
  local left
  left=$(cd "$TEMP_UNIX" && ls -d kelmo-payload-*.exe 2>/dev/null)
  [[ -z "$left" ]] || e2e_fail "temporary payload left in $TEMP_WIN: $left"
}

# expect_installed_app APP_UNIX: the stand-in application, intact, where the setup looks.
expect_installed_app() {
  if [[ ! -f "$1" ]]; then
    e2e_fail "no application at $1"
  elif ! cmp -s "$APP_EXE" "$1"; then
    e2e_fail "the installed $1 is not the stand-in application"
  fi
}

# expect_run_value DATA: the start-with-Windows value is REG_SZ, holds DATA and is
# stored with its terminating NUL.
expect_run_value() {
  local data=$1 bytes status=0
  bytes=$(($(printf '%s' "$data" | iconv -f UTF-8 -t UTF-16LE | wc -c) + 2))
  wine "$REG_VALUE_EXE" "$RUN_KEY" KELMO >"$E2E_WORK/run-value" 2>&1 || status=$?
  [[ $status -ne 3 ]] || echo "(no such value)" >"$E2E_WORK/run-value"
  expect_file_text "Run value KELMO" "type: REG_SZ"$'\n'"bytes: $bytes"$'\n'"data: $data"$'\n' \
    "$E2E_WORK/run-value"
}

expect_no_run_value() {
  local status=0
  wine "$REG_VALUE_EXE" "$RUN_KEY" KELMO >"$E2E_WORK/run-value" 2>&1 || status=$?
  [[ $status -eq 3 ]] || e2e_fail "Run value KELMO should be absent, found: $(cat "$E2E_WORK/run-value")"
}

seed_run_value() {
  wine reg add "HKCU\\$RUN_KEY" /v KELMO /d '"C:\old\kelmo.exe" --stale' /f >/dev/null 2>&1
}

# expect_link TARGET FOLDER: the desktop shortcut opens TARGET in FOLDER, shows
# TARGET's first icon, has the product's description and no arguments.
expect_link() {
  local expected
  expected="target: $1"$'\n'"working folder: $2"$'\n'"description: $LINK_DESCRIPTION"$'\n'
  expected+="icon: $1"$'\n'"icon index: 0"$'\n'"arguments: "$'\n'
  if [[ ! -f "$LINK_UNIX" ]]; then
    e2e_fail "no desktop shortcut at $LINK_UNIX"
    return
  fi
  wine "$LNK_INFO_EXE" "$LINK_WIN" >"$E2E_WORK/link-info" 2>&1
  expect_file_text "desktop shortcut" "$expected" "$E2E_WORK/link-info"
}

# A KELMO.lnk that the setup would never write, to tell "untouched" from "rewritten".
seed_link() {
  printf 'not a link: left by an earlier install\n' >"$LINK_UNIX"
  cp "$LINK_UNIX" "$E2E_WORK/seeded.lnk"
}

expect_seeded_link() {
  cmp -s "$E2E_WORK/seeded.lnk" "$LINK_UNIX" || e2e_fail "the earlier desktop shortcut was changed or removed"
}

expect_no_link() {
  [[ ! -e "$LINK_UNIX" ]] || e2e_fail "a desktop shortcut was created"
}
