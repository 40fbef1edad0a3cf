#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing. With --packaging, also what
# `make package` and its checks need: dpkg-shlibdeps and file (the package's Depends), lintian, the launcher's and
# the metadata's validators. With --web, also what the web build and its browser test need.
set -euo pipefail
packages=(
  build-essential cmake pkg-config python3 clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
  libfontconfig-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev libtcod-dev
  clang libclang-rt-dev
)
# The web build (make web, make web-test): Debian's Emscripten, the source packages it builds the libraries from,
# the tool that cuts the font, and the browser its test drives.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten dpkg-dev python3-fonttools chromium xvfb xauth)
  command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
fi
if [ "${1:-}" = "--packaging" ]; then
  packages+=(dpkg-dev file lintian desktop-file-utils appstream)
fi
if [ "${1:-}" = "--measure" ]; then  # scripts/measure-idle.py: the game in a virtual display, its window driven
  packages+=(xvfb xauth xdotool)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "error: missing Debian packages: ${missing[*]}" >&2
  echo "Run as root or install sudo, or install them yourself: apt-get install ${missing[*]}" >&2
  exit 1
fi
