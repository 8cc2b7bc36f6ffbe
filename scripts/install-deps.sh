#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the desktop game need.
# Idempotent: packages already present are skipped, so `make` can call it every time.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3
  clang libclang-rt-dev            # libFuzzer for the level parser's fuzz target
  libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev libcli11-dev       # libcli11-dev: the command lines of match3-sim and match3-levels
  libsdl2-dev libsdl2-mixer-dev libcairo2-dev
  libvorbis-dev                   # the sound generator writes Ogg Vorbis
  libepoxy-dev libfreetype-dev libpng-dev   # desktop renderer: GL loader, text, pictures
  fonts-quicksand fonts-dejavu-core        # the game's font and the art's rounded face, and a fallback
  xvfb xauth libgl1-mesa-dri               # screenshot tests: a display and software GL
  python3-matplotlib              # the plots of the simulator's catalogue report
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
    echo "install-deps: not root and no sudo; please install: ${missing[*]}" >&2
    exit 1
  fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
unavailable=()
for p in "${missing[@]}"; do
  if ! apt-cache show "$p" >/dev/null 2>&1; then unavailable+=("$p"); fi
done
if [ ${#unavailable[@]} -gt 0 ]; then
  echo "install-deps: these packages cannot be had from the configured apt sources: ${unavailable[*]}" >&2
  exit 1
fi
$sudo apt-get install -y -qq "${missing[@]}"
