#!/usr/bin/env bash
# Builds Qt's qtbase for 64-bit Windows once and prints the folder it is installed in (see
# build_qtbase in scripts/common.sh). With --cached it only prints the folder of a build that is
# there already, and fails where there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"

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
build_qtbase windows "$root/cmake/mingw-w64-x86_64.cmake" "MinGW-w64 (GCC, posix threads)" 20 \
  "$@" -- "${options[@]}"
