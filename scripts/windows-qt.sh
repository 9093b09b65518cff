#!/usr/bin/env bash
# Builds Qt's qtbase for 64-bit Windows once, from Debian's own source package of the Qt that the
# Linux build uses, and prints the folder it is installed in. The build is kept under
# ~/.cache/volunde, keyed by Qt's version, the options and the toolchain, so that later runs and
# other clones on this machine reuse it. With --cached it only prints the folder of a build that
# is there already, and fails where there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/mingw-w64-x86_64.cmake

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  # What the program does not use.
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF
  -DFEATURE_androiddeployqt=OFF
  # Debian's source leaves out the Wintab headers that tablet support on Windows includes.
  -DFEATURE_tabletevent=OFF
  # The windows platform plugin needs OpenGL to compile; every Windows PC has opengl32.dll.
  -DFEATURE_opengl=ON
  # Qt's own copies of these, built into its DLLs: there are no Windows builds of them here.
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF
)
key=$( { echo "$version"; printf '%s\n' "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/volunde
prefix=$cache/qt-${version%%+*}-windows-$key

# Qt's licences and those of the libraries built into its DLLs, to ship beside them, and where
# its source is and how it was built, as the LGPL asks.
copy_licences() {
  local source=$1 to=$2 library
  mkdir -p "$to/3rdparty"
  {
    echo "Qt ${version%%+*} for Windows was built from Debian's source package qt6-base $version,"
    echo "with Debian's patches applied: https://snapshot.debian.org/package/qt6-base/$version/"
    echo "(or, on Debian 12, apt-get source qt6-base=$version). It was cross-compiled with"
    echo "MinGW-w64 (GCC, posix threads) by CMake, configured with:"
    printf '  %s\n' "${options[@]}"
  } | sed 's/$/\r/' > "$to/SOURCE.txt"
  cp "$source/LICENSES/LGPL-3.0-only.txt" "$source/LICENSES/GPL-3.0-only.txt" "$to/"
  cp "$source/debian/copyright" "$to/debian-copyright.txt"
  for library in "$source"/src/3rdparty/*/qt_attribution.json; do
    library=$(dirname "$library")
    mkdir -p "$to/3rdparty/${library##*/}"
    find "$library" -maxdepth 1 -type f \( -iname '*licen[cs]e*' -o -iname 'copying*' \
      -o -name qt_attribution.json \) -exec cp {} "$to/3rdparty/${library##*/}/" \;
  done
}

if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
elif [ "${1:-}" = --cached ]; then
  exit 1
fi

echo "Building Qt $version for Windows into $prefix, once (about 20 minutes on two idle cores)" >&2
work=$cache/work-$key
rm -rf "$work"
mkdir -p "$work"
(
  cd "$work"
  # apt-get source applies Debian's patches, security fixes among them.
  apt-get source -q "qt6-base=$version" >&2
)
source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
cmake -S "$source" -B "$work/build" -G Ninja --log-level=WARNING \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" > "$work/configure.log" 2>&1 \
  || { tail -40 "$work/configure.log" >&2; exit 1; }
# Ninja's progress, one line every 50 steps, so that a long build shows it is moving.
cmake --build "$work/build" --parallel "$(nproc)" 2>&1 \
  | awk '/^\[[0-9]+\/[0-9]+\]/ { split($1, s, "[][/]"); if (s[2] % 50 == 0 || s[2] == s[3]) printf "  Qt: %s of %s steps\n", s[2], s[3]; fflush(); next } /error|Error|FAILED/ { print; fflush() }' >&2
[ "${PIPESTATUS[0]}" -eq 0 ] || { echo "Qt's build failed; its tree is in $work/build" >&2; exit 1; }
cmake --install "$work/build" > /dev/null
copy_licences "$source" "$prefix/licenses"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
