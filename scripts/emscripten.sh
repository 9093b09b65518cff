# Sourced by the web scripts: Debian's emscripten, made to run.

EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Debian's node does not search Debian's own node modules, where emcc's optimizer finds acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

emscripten_version() {
  cat /usr/share/emscripten/emscripten-version.txt | tr -d '"'
}
