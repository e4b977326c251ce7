#!/usr/bin/env bash
# Runs the installer page's test suite: the artwork check and the browser
# tests against Chromium. Assumes scripts/install-deps.sh has run (it installs
# Chromium and this folder's node_modules). Screenshots of the page's four
# states are left in build/page-screenshots/ at the repository root.
# CHROMIUM names another Chromium binary; extra arguments go to node --test
# (e.g. --test-name-pattern=launch).
set -euo pipefail

cd "$(dirname "$0")"
if [ ! -d node_modules/playwright-core ]; then
  echo "run.sh: tests/page/node_modules is missing; run scripts/install-deps.sh first" >&2
  exit 1
fi
if [ ! -x "${CHROMIUM:-/usr/bin/chromium}" ]; then
  echo "run.sh: no Chromium at ${CHROMIUM:-/usr/bin/chromium}; run scripts/install-deps.sh first" >&2
  exit 1
fi

# One test file at a time: each drives its own Chromium and the machines this
# runs on are small.
# TAP, the same on a terminal and in a log; its closing lines count the tests.
exec node --test --test-reporter=tap --test-concurrency=1 "$@" ./*.test.mjs
