#!/usr/bin/env bash
# Installs what is missing, Debian packages by name and the npm packages pinned in
# package-lock.json, for one purpose:
#   tools/install-deps.sh app    what building and running the application needs
#   tools/install-deps.sh test   that, and every tool the tests, benches and fuzz targets use
set -euo pipefail
cd "$(dirname "$0")/.."
purpose=${1:-test}

app_packages=(
  # the build: CMake, the host's compiler, clang for the kernel's WebAssembly, Node for the page
  cmake make g++ pkg-config clang-19 lld-19 wasi-libc libc++-19-dev-wasm32 libc++abi-19-dev-wasm32
  libclang-rt-19-dev-wasm32 libfast-float-dev brotli nodejs npm
  # the host's libraries
  libgtk-3-dev libx11-dev libwebkit2gtk-4.1-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libbrotli-dev
)
test_packages=(
  # native tests, benches and the fuzzing runtime
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-19-dev wabt binutils
  # the browser, the desktop of the window tests, and the readers files are checked with
  chromium xvfb xauth openbox xdotool imagemagick openssl qpdf poppler-utils libreoffice-calc
  python3 python3-openpyxl
  # the host core cross-compiled for Windows and tested under Wine
  g++-mingw-w64-x86-64-posix wine wine64
)

case "$purpose" in
  app) packages=("${app_packages[@]}") ;;
  test) packages=("${app_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 app|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  # A Node.js installed from elsewhere (a newer one) stands for Debian's nodejs and npm.
  if [[ $p == nodejs || $p == npm ]] && command -v "${p/nodejs/node}" >/dev/null; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The page's bundler runs on Debian 12's own Node (18); the type check, lint and browser driver
# of the tests need 20.19 or later.
if [ "$purpose" = app ]; then
  need_major=18 need_minor=0 task="build the application"
else
  need_major=20 need_minor=19 task="run the tests"
fi
have=$(node --version 2>/dev/null || echo none)
if [[ ! $have =~ ^v([0-9]+)\.([0-9]+)\. ]] ||
  ((BASH_REMATCH[1] < need_major || (BASH_REMATCH[1] == need_major && BASH_REMATCH[2] < need_minor))); then
  cat >&2 <<EOF
Node.js $need_major.$need_minor or later is needed to $task; this machine has: $have.
Debian 12 ships Node.js 18, which builds and runs the application (make run) but cannot run the
tests' tools (eslint and playwright-core need 20.19). Install Node.js 20.19 or later, for instance
the nodejs package of Debian 13 or the Node.js project's own packages for Debian 12, so that
"node --version" prints v20.19 or newer, then run make test again.
EOF
  exit 1
fi

if [ -f package-lock.json ]; then
  # The application needs only the bundler (the lock's "dependencies"); the tests need the rest.
  # A full install already there is kept as it is.
  if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ] ||
    { [ "$purpose" = test ] && [ ! -e node_modules/eslint ]; } || [ ! -e node_modules/esbuild ]; then
    if [ "$purpose" = app ] && [ ! -e node_modules/eslint ]; then
      npm ci --omit=dev --no-audit --no-fund
    else
      npm ci --no-audit --no-fund
    fi
  fi
fi
