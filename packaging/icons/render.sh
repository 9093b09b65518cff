#!/usr/bin/env bash
# Renders the hicolor theme icons, hamburger-SIZE.png, and the Windows icon,
# ../windows/hamburger.ico, from the same design as the window icon: app/icon/make_icon.py draws
# the XPM at each size and ImageMagick turns it into a PNG or an icon entry. The files are
# committed, so building needs neither Python nor ImageMagick; run this again after changing
# the design. Time chunks are left out so that the files only change when the pixels do.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 32 64 128; do
  python3 ../../app/icon/make_icon.py "$size" > "$work/hamburger-$size.xpm"
  convert "$work/hamburger-$size.xpm" -strip -define png:exclude-chunks=date,time \
    "PNG32:hamburger-$size.png"
done
sizes=(16 24 32 48 64 256)
for size in "${sizes[@]}"; do
  python3 ../../app/icon/make_icon.py "$size" > "$work/ico-$size.xpm"
done
convert $(printf "$work/ico-%s.xpm " "${sizes[@]}") -strip ../windows/hamburger.ico
