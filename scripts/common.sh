# Sourced by the scripts: a stage's heading, a private X server, a zip, and Qt built once for
# another platform.

# Prints the stage's name and the time the script has taken so far.
stage() {
  echo "== $1 ($((SECONDS / 60)) min $((SECONDS % 60)) s so far)"
}

# Starts Xvfb on a free display, with a 1280 x 1024 screen and any further arguments given, and
# sets DISPLAY to it and xvfb_pid to its process; fails if it is not up within ten seconds.
start_xvfb() {
  local display_file
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" 3> "$display_file" \
    > /dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$display_file" ] && break
    sleep 0.05
  done
  if [ ! -s "$display_file" ]; then
    rm -f "$display_file"
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$(head -n1 "$display_file")
  rm -f "$display_file"
}

# Packs FOLDER, under its own name, into the zip TARGET, its files dated by the last commit, so
# that the same tree packs to the same zip.
pack_zip() {
  local stamp
  stamp=$(git log -1 --format=%ct 2> /dev/null || date +%s)
  python3 - "$1" "$2" "$stamp" <<'PYTHON'
import os, sys, time, zipfile
folder, target, stamp = sys.argv[1], sys.argv[2], int(sys.argv[3])
date = time.gmtime(stamp)[:6]
base = os.path.dirname(folder)
with zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
    for top, folders, files in os.walk(folder):
        folders.sort()
        for file in sorted(files):
            path = os.path.join(top, file)
            entry = zipfile.ZipInfo(os.path.relpath(path, base), date)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
PYTHON
}

# Builds Qt's qtbase once for another platform, from Debian's own source package of the Qt that
# the Linux build uses (with Debian's patches), and prints the folder it is installed in. Debian's
# moc and rcc are its host tools. The build is kept under ~/.cache/volunde, keyed by Qt's version,
# the options and the toolchain, so that later runs and other clones on this machine reuse it.
#   build_qtbase NAME TOOLCHAIN DESCRIPTION MINUTES [--cached] -- OPTION...
# NAME names the cache's folder; DESCRIPTION ends the sentence "It was cross-compiled with" in
# SOURCE.txt; MINUTES is how long the build takes on two idle cores. With --cached it only prints
# the folder of a build that is there already, and fails where there is none.
build_qtbase() {
  local name=$1 toolchain=$2 description=$3 minutes=$4 cached=false
  shift 4
  [ "$1" != --cached ] || { cached=true; shift; }
  [ "$1" = -- ] && shift
  local options=("$@") version key cache prefix work source
  version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  key=$( { echo "$version"; printf '%s\n' "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/volunde
  prefix=$cache/qt-${version%%+*}-$name-$key
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    return 0
  elif $cached; then
    return 1
  fi

  echo "Building Qt $version for $name into $prefix, once (about $minutes minutes on two idle cores)" >&2
  work=$cache/work-$key
  rm -rf "$work"
  mkdir -p "$work"
  # apt-get source applies Debian's patches, security fixes among them.
  (cd "$work" && apt-get source -q "qt6-base=$version" >&2)
  source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*')
  echo "  Qt: configuring" >&2
  cmake -S "$source" -B "$work/build" -G Ninja --log-level=WARNING \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" > "$work/configure.log" 2>&1 \
    || { tail -40 "$work/configure.log" >&2; return 1; }
  # Ninja's progress, one line every 50 steps, so that a long build shows it is moving.
  cmake --build "$work/build" --parallel "$(nproc)" 2>&1 \
    | awk '/^\[[0-9]+\/[0-9]+\]/ { split($1, s, "[][/]"); if (s[2] % 50 == 0 || s[2] == s[3]) printf "  Qt: %s of %s steps\n", s[2], s[3]; fflush(); next } /error|Error|FAILED/ { print; fflush() }' >&2
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "Qt's build failed; its tree is in $work/build" >&2; return 1; }
  cmake --install "$work/build" > /dev/null
  qtbase_licences "$source" "$prefix/licenses" "$version" "$description" "${options[@]}"
  touch "$prefix/.complete"
  rm -rf "$work"
  echo "$prefix"
}

# Qt's licences and those of the libraries built into it, to ship beside it, and where its source
# is and how it was built, as the LGPL asks.
qtbase_licences() {
  local source=$1 to=$2 version=$3 description=$4 library
  shift 4
  mkdir -p "$to/3rdparty"
  {
    echo "Qt ${version%%+*} was built from Debian's source package qt6-base $version,"
    echo "with Debian's patches applied: https://snapshot.debian.org/package/qt6-base/$version/"
    echo "(or, on Debian 12, apt-get source qt6-base=$version). It was cross-compiled with"
    echo "$description by CMake, configured with:"
    printf '  %s\n' "$@"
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
