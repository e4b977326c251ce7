#!/usr/bin/env bash
# The setup (and the stand-ins) must start on a bare 64-bit Windows: PE32+ for
# x86-64, Windows GUI subsystem so no console ever opens, and imports of DLLs that
# ship with Windows only, the C and C++ runtimes being linked in.
# Usage: check_binary.sh EXE...
set -uo pipefail
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
failures=0

fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

is_windows_dll() {
  case ${1,,} in
    kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | shlwapi.dll | \
      ole32.dll | oleaut32.dll | comctl32.dll | comdlg32.dll | msvcrt.dll | ucrtbase.dll | \
      ntdll.dll | kernelbase.dll | version.dll | uxtheme.dll | dwmapi.dll | shcore.dll | \
      userenv.dll | rpcrt4.dll | ws2_32.dll | crypt32.dll | bcrypt.dll | secur32.dll | \
      winmm.dll | imm32.dll | setupapi.dll | propsys.dll | urlmon.dll | api-ms-win-*.dll)
      return 0 ;;
  esac
  return 1
}

for exe in "$@"; do
  name=${exe##*/}
  if ! headers=$("$objdump" -p "$exe" 2>&1) || ! format=$("$objdump" -f "$exe" 2>&1); then
    fail "$name: objdump cannot read it: $headers"
    continue
  fi
  grep -q 'file format pei-x86-64' <<<"$format" || fail "$name: not a PE for x86-64: $(grep 'file format' <<<"$format")"
  grep -qE '^Magic[[:space:]]+020b' <<<"$headers" || fail "$name: not PE32+: $(grep '^Magic' <<<"$headers")"
  grep -qE '^Subsystem[[:space:]]+00000002' <<<"$headers" ||
    fail "$name: subsystem is not Windows GUI (2): $(grep '^Subsystem' <<<"$headers")"
  dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
  for dll in $dlls; do
    is_windows_dll "$dll" || fail "$name imports $dll, which does not ship with Windows"
  done
  echo "$name imports: $(echo $dlls)"
done

((failures == 0)) || exit 1
echo "all checks passed"
