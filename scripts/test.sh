#!/usr/bin/env bash
# Runs every test: the native unit tests (plain and with sanitizers), the
# Windows build with its tests under Wine, and the installer page in Chromium.
# Installs what is missing first. Every suite runs; the exit code is non-zero
# when any failed.
set -uo pipefail

cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1

failed=()
suite() {
  local name=$1
  shift
  echo "== $name"
  if ! "$@"; then failed+=("$name"); fi
}

native() {
  cmake --preset "$1" >/dev/null && cmake --build --preset "$1" && ctest --preset "$1"
}

suite "native unit tests" native linux
suite "native unit tests with sanitizers" native linux-sanitize
suite "windows build and tests under wine" native windows
suite "installer page" bash tests/page/run.sh

if ((${#failed[@]})); then
  printf 'failed suites: %s\n' "${failed[*]}"
  exit 1
fi
echo "every suite passed"
