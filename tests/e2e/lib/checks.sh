# Sourced by the end-to-end suites: checks that report what differed and let the
# case go on, so one run shows every difference; e2e_finish sets the exit status.

E2E_FAILURES=0
E2E_CASE=""

e2e_case() {
  E2E_CASE=$1
  echo "--- $1"
}

e2e_fail() {
  echo "FAIL [$E2E_CASE] $*"
  E2E_FAILURES=$((E2E_FAILURES + 1))
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
  [[ "$2" == "$3" ]] || e2e_fail "$1: expected [$2], got [$3]"
}

# expect_file_text WHAT EXPECTED FILE: the file holds exactly EXPECTED, byte for byte.
expect_file_text() {
  local what=$1 expected=$2 file=$3
  if ! printf '%s' "$expected" | cmp -s - "$file"; then
    e2e_fail "$what differs (-expected +actual):"
    diff -u --label expected --label actual <(printf '%s' "$expected") "$file" | tail -n +3
    # A stray CR or a missing last line end does not show in a diff; the bytes do.
    if diff -q --strip-trailing-cr <(printf '%s' "$expected") "$file" >/dev/null ||
      [[ -s "$file" && -n $(tail -c 1 "$file") ]]; then
      echo "  actual bytes:"
      od -c "$file" | head -n 20
    fi
  fi
}

e2e_finish() {
  if ((E2E_FAILURES)); then
    echo "$E2E_FAILURES check(s) failed"
    exit 1
  fi
  echo "all checks passed"
}
