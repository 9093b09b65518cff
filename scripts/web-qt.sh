#!/usr/bin/env bash
# Builds Qt's qtbase for WebAssembly once, with Debian's emscripten, and prints the folder it is
# installed in (see build_qtbase in scripts/common.sh). With --cached it only prints the folder of
# a build that is there already, and fails where there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/common.sh"
source "$root/scripts/emscripten.sh"

options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  # The program has no threads, so the page needs no cross-origin isolation to run.
  -DFEATURE_thread=OFF
  # What the program does not use.
  -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_zstd=OFF
  # The wasm platform plugin draws through WebGL and its EGL context: it needs all three.
  -DFEATURE_opengl=ON -DFEATURE_opengles2=ON -DFEATURE_egl=ON
  # Qt's own copies of these, compiled into the program: a page has no system libraries.
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_doubleconversion=OFF
)
build_qtbase web "$EMSCRIPTEN_TOOLCHAIN" "Debian's emscripten $(emscripten_version)" 45 \
  "$@" -- "${options[@]}"
