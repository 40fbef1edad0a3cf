#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing. With --packaging, also what
# `make package` and its checks need: dpkg-shlibdeps and file (the package's Depends), lintian, the launcher's and
# the metadata's validators.
set -euo pipefail
packages=(
  build-essential cmake pkg-config python3 clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libglm-dev nlohmann-json3-dev libfmt-dev libspdlog-dev
  libfontconfig-dev fonts-wqy-microhei
  libgtest-dev libgmock-dev libbenchmark-dev libtcod-dev
  clang libclang-rt-dev
)
if [ "${1:-}" = "--packaging" ]; then
  packages+=(dpkg-dev file lintian desktop-file-utils appstream)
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
