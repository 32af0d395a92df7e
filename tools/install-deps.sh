#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing,
# then the pinned npm packages from package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # build
  cmake make g++ pkg-config clang-19 lld-19 wasi-libc libc++-19-dev-wasm32 libc++abi-19-dev-wasm32
  libclang-rt-19-dev-wasm32 libclang-rt-19-dev libfast-float-dev wabt brotli
  libgtest-dev libgmock-dev libbenchmark-dev
  # host
  libgtk-3-dev libwebkit2gtk-4.1-dev libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libbrotli-dev
  # tests and the readers they check files with
  chromium xvfb xauth openbox xdotool imagemagick openssl qpdf poppler-utils libreoffice-calc python3 python3-openpyxl
  # the host core cross-compiled for Windows and tested under Wine
  g++-mingw-w64-x86-64-posix wine wine64
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ -f package-lock.json ]; then
  if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund
  fi
fi
