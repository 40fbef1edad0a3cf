#!/usr/bin/env bash
# Builds the libraries the web build links, for Emscripten, from Debian's source packages of the same versions the
# desktop build uses. Everything is static and built without tests; the result is kept in build/web-deps/prefix, and
# a library already built with the pinned version is not built again. Emscripten's "ports" are never used: they
# download from the internet.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
root="$PWD"
deps="${WEB_DEPS:-$root/build/web-deps}"
prefix="$deps/prefix"
jobs="${JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's tools need acorn from Debian's node modules

# Source package and upstream version: the versions of the desktop build's -dev packages in Debian 12. The Debian
# revision is the newest the archive has of that upstream version (security updates replace older ones).
pinned=(
  "zlib 1.2.13"
  "libpng1.6 1.6.39"
  "freetype 2.12.1"
  "libsdl2 2.26.5"
  "libsdl2-image 2.6.3"
  "libsdl2-ttf 2.20.1"
  "libsdl2-mixer 2.6.2"
  "box2d 2.4.1"
  "fmtlib 9.1.0"
  "spdlog 1.10.0"
  "glm 0.9.9.8"
  "nlohmann-json3 3.11.2"
)

# apt-get source needs a deb-src line for the archive the machine installs from.
ensure_sources() {
  if apt-get source --print-uris zlib >/dev/null 2>&1; then return; fi
  local list=/etc/apt/sources.list.d/vellmora-web-src.sources
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  echo "Adding Debian's source archive ($list) for apt-get source" >&2
  $sudo tee "$list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $sudo apt-get update -qq >&2
}

# The newest Debian version of source package $1 whose upstream version is $2 (an epoch and "+dfsg" allowed).
debian_version() {
  local v
  v="$(apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' |
    grep -E "^([0-9]+:)?$(printf '%s' "$2" | sed 's/\./\\./g')([+~-]|\.[a-z]|$)" | sort -V | tail -n 1)"
  [ -n "$v" ] || { echo "error: Debian's sources have no $1 of version $2" >&2; return 1; }
  echo "$v"
}

# Unpacks source package $1 of upstream version $2 into $deps/src/$1 (once) and prints that folder.
fetch() {
  local name="$1" upstream="$2" dir="$deps/src/$1" version
  if [ ! -f "$dir/.fetched" ] || [ "$(cat "$dir/.fetched")" != "$upstream" ]; then
    ensure_sources
    version="$(debian_version "$name" "$upstream")"
    rm -rf "$dir" && mkdir -p "$dir/get"
    # apt downloads as its own user where it can write
    if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown _apt "$dir/get"; fi
    (cd "$dir/get" && apt-get source -qq --download-only "$name=$version" >&2 &&
      dpkg-source --no-check -x ./*.dsc "$dir/tree" >/dev/null)
    echo "$upstream" >"$dir/.fetched"
    echo "$version" >"$dir/debian-version"
  fi
  echo "$dir/tree"
}

# A library is built again when its version or this script (how it is built) changed.
recipe="$(sha1sum "$0" | cut -c1-12)"
done_mark() { echo "$prefix/.built-$1"; }
is_built() { [ -f "$(done_mark "$1")" ] && [ "$(cat "$(done_mark "$1")")" = "$2 $recipe" ]; }

cmake_build() {  # source folder, build folder, cmake options...
  local src="$1" build="$2"
  shift 2
  emcmake cmake -S "$src" -B "$build" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$build.log" 2>&1 ||
    { tail -n 30 "$build.log"; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -n 30 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 30 "$build.log"; return 1; }
}

build_one() {
  local name="$1" version="$2" src
  is_built "$name" "$version" && return 0
  echo "== $name $version"
  src="$(fetch "$name" "$version")"
  local build="$deps/build/$name"
  rm -rf "$build" && mkdir -p "$build"
  case "$name" in
    zlib) # its CMake file wants Windows resources that the Debian source leaves out: its own configure instead
      (cd "$src" && emconfigure ./configure --static --prefix="$prefix" >"$build.log" 2>&1 &&
        emmake make -j "$jobs" libz.a >>"$build.log" 2>&1 && emmake make install >>"$build.log" 2>&1) ||
        { tail -n 30 "$build.log"; return 1; } ;;
    libpng1.6) cmake_build "$src" "$build" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
      -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    freetype) # with the zlib above: without one it compiles a copy of its own, which clashes with it at link time
      cmake_build "$src" "$build" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
      -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
      -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    libsdl2) cmake_build "$src" "$build" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
      -DSDL_THREADS=OFF ;;
    libsdl2-image) cmake_build "$src" "$build" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
      -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON \
      -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
      -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
      -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
      -DSDL2IMAGE_XV=OFF -DPNG_PNG_INCLUDE_DIR="$prefix/include" -DPNG_LIBRARY="$prefix/lib/libpng16.a" \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    libsdl2-ttf) cmake_build "$src" "$build" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
      -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" ;;
    libsdl2-mixer) cmake_build "$src" "$build" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
      -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF \
      -DSDL2MIXER_CMD=OFF ;;
    box2d) cmake_build "$src" "$build" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
      -DBOX2D_BUILD_DOCS=OFF ;;
    # fmt and spdlog throw: with Wasm's exception handling, as the game is built (cmake/web.cmake)
    fmtlib) cmake_build "$src" "$build" -DFMT_TEST=OFF -DFMT_DOC=OFF -DCMAKE_CXX_FLAGS=-fwasm-exceptions ;;
    spdlog) cmake_build "$src" "$build" -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_EXAMPLE=OFF \
      -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_BENCH=OFF -Dfmt_DIR="$prefix/lib/cmake/fmt" ;;
    glm) # header-only: the headers and the package description the game's CMake looks for
      mkdir -p "$prefix/include" "$prefix/lib/cmake/glm"
      cp -r "$src/glm" "$prefix/include/"
      cp "$src/cmake/glm/"*.cmake "$prefix/lib/cmake/glm/" 2>/dev/null ||
        cmake_build "$src" "$build" -DGLM_TEST_ENABLE=OFF -DBUILD_TESTING=OFF ;;
    nlohmann-json3) cmake_build "$src" "$build" -DJSON_BuildTests=OFF -DJSON_Install=ON ;;
  esac
  echo "$version $recipe" >"$(done_mark "$name")"
}

command -v emcmake >/dev/null || { echo "error: emscripten is not installed (bash scripts/install-deps.sh --web)" >&2; exit 1; }
mkdir -p "$prefix" "$deps/src" "$deps/build"
for entry in "${pinned[@]}"; do
  build_one "${entry%% *}" "${entry#* }"
done
echo "web dependencies ready in $prefix"
