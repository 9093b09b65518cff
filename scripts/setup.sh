#!/usr/bin/env bash
# Installs the Debian packages that the program needs: `scripts/setup.sh run` those for building
# and running it, `scripts/setup.sh` (or `test`) also those for every test, check, benchmark and
# package, and `scripts/setup.sh windows` or `web` also those for the Windows or the browser
# build, with the source of Debian's Qt. As root it installs what is missing; otherwise it prints
# the one line to run as root and fails.
set -euo pipefail

PACKAGES=(cmake ninja-build g++ qt6-base-dev fonts-liberation2)
if [ "${1:-test}" != run ]; then
  PACKAGES+=(
    clang clang-tidy libclang-rt-14-dev qt6-qpa-plugins libqt6test6 qt6-base-private-dev
    libgtest-dev libgmock-dev libbenchmark-dev libboost-dev
    xvfb xauth xdotool xclip x11-utils imagemagick locales python3
    qt6ct openbox at-spi2-core python3-pyatspi dbus
    weston xwayland qt6-wayland x11-xserver-utils
    desktop-file-utils appstream lintian dpkg-dev file gzip libfast-float-dev
  )
fi
if [ "${1:-test}" = windows ]; then
  PACKAGES+=(g++-mingw-w64-x86-64-posix ccache wine wine64 nsis wixl msitools)
fi
if [ "${1:-test}" = web ]; then
  # emcc's optimizer needs Debian's acorn; the checks drive Chromium through chromedriver.
  PACKAGES+=(emscripten node-acorn ccache chromium chromium-driver python3-selenium)
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$package")
  fi
done

need_locale=false
if [ "${1:-test}" != run ] && ! locale -a 2>/dev/null | grep -qi '^bg_BG\.utf-\?8$'; then
  need_locale=true
fi

# Qt for Windows and for the browser is built from the source package of the Linux build's Qt,
# which apt-get source fetches from the deb-src twins of the configured Debian sources.
sources=/etc/apt/sources.list.d/debian.sources
source_twins=/etc/apt/sources.list.d/debian-src.sources
add_source_twins="sed 's/^Types: deb\$/Types: deb-src/' $sources > $source_twins"
need_source=false
if [[ ${1:-test} = windows || ${1:-test} = web ]] && [ -f $sources ] && ! grep -qs '^Types:.*deb-src' $sources \
   && [ ! -f $source_twins ]; then
  need_source=true
fi

if [ ${#missing[@]} -eq 0 ] && ! $need_locale && ! $need_source; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  line="apt-get update && apt-get install -y --no-install-recommends ${missing[*]:-locales}"
  if $need_locale; then
    line+=" && sed -i 's/^# *bg_BG.UTF-8/bg_BG.UTF-8/' /etc/locale.gen && locale-gen"
  fi
  if $need_source; then
    line="$add_source_twins && $line"
  fi
  echo "Some Debian packages are missing. Install them as root with:" >&2
  echo "  $line" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if $need_source; then
  eval "$add_source_twins"
  apt-get update
fi
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
if $need_locale; then
  # The tests also run with a decimal comma, under a Bulgarian locale.
  if grep -q 'bg_BG.UTF-8' /etc/locale.gen; then
    sed -i 's/^# *bg_BG.UTF-8 UTF-8/bg_BG.UTF-8 UTF-8/' /etc/locale.gen
  else
    echo 'bg_BG.UTF-8 UTF-8' >> /etc/locale.gen
  fi
  locale-gen
fi
