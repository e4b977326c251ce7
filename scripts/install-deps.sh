#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine.
# Idempotent: when every package is already there it only checks and returns.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)

debian_packages=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
  wine wine64
  chromium
)
# Node.js may come from elsewhere with npm inside it; Debian's npm conflicts with that.
command -v node >/dev/null || debian_packages+=(nodejs)
command -v npm >/dev/null || debian_packages+=(npm)

missing=()
for p in "${debian_packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The page tests pin their npm packages with a lock file.
if [ -f "$here/tests/page/package-lock.json" ]; then
  lock="$here/tests/page/package-lock.json"
  stamp="$here/tests/page/node_modules/.lock-stamp"
  if [ ! -f "$stamp" ] || ! cmp -s "$lock" "$stamp"; then
    (cd "$here/tests/page" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$lock" "$stamp"
  fi
fi

# Wine run by root skips the file system's access checks; the Windows tests run
# as this unprivileged account when root starts them.
if [ "$(id -u)" -eq 0 ] && ! id kelmo-wine >/dev/null 2>&1; then
  useradd --create-home --shell /usr/sbin/nologin kelmo-wine
fi
