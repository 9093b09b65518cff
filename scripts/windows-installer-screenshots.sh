#!/usr/bin/env bash
# Screenshots of every page of the Windows installer and of its uninstaller, gone through by hand
# as a school's IT goes through them: under Wine in the Bulgarian locale, in a Wine desktop (which
# frames the windows as Windows does) on a private X server, in a Wine prefix made anew for it. It
# installs for all users, as an administrator is offered, and removes the program again. The
# pictures, each cropped to the window, go to build/windows/screenshots:
#   1-welcome 2-users 3-directory 4-progress 5-finish 6-uninstall-confirm 7-uninstall-progress
#
#   scripts/windows-installer-screenshots.sh [SETUP.EXE]   (by default the one scripts/windows made)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

version=$(sed -n 's/^project(Volunde VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
setup=$(realpath "${1:-build/windows/volunde-$version-setup.exe}")
[ -f "$setup" ] || { echo "no installer at $setup: run scripts/windows first" >&2; exit 1; }
shots=$PWD/build/windows/screenshots
frames=$shots/frames
rm -rf "$shots"
mkdir -p "$frames"
export WINEPREFIX=$shots/wine LANG=bg_BG.UTF-8 LC_ALL=bg_BG.UTF-8
desktop=volunde
size=640x480

xvfb_pid=
trap 'wineserver -k 2> /dev/null || true; [ -z "$xvfb_pid" ] || kill $xvfb_pid 2> /dev/null
      rm -rf "$frames"' EXIT
start_xvfb -dpi 96
scripts/windows-wine cmd /c exit

# run WINDOWS_PATH: starts the program in the Wine desktop.
run() {
  scripts/windows-wine explorer "/desktop=$desktop,$size" "$1" > /dev/null 2>&1 &
}

# wait_for TITLE: waits up to a minute for a window whose title starts so, and for it to be drawn.
wait_for() {
  for _ in $(seq 600); do
    if xdotool search --name "^$1" > /dev/null 2>&1; then
      sleep 2
      return 0
    fi
    sleep 0.1
  done
  echo "no window \"$1\" came" >&2
  exit 1
}

# frame FILE: the Wine desktop's pixels.
frame() {
  import -silent -window "$(xdotool search --name "^$desktop - ")" -depth 8 "rgb:$1"
}

# keep NAME [FRAME]: saves the frame (by default a new one) as NAME.png, cropped to the window.
keep() {
  if [ -n "${2:-}" ]; then cp "$2" "$frames/kept"; else frame "$frames/kept"; fi
  convert -size $size -depth 8 "rgb:$frames/kept" -trim +repage "$shots/$1.png"
  echo "$shots/$1.png"
}

# next_page: waits up to a minute for the desktop to change from the frame kept last, and for the
# new page to be drawn.
next_page() {
  for _ in $(seq 300); do
    frame "$frames/now"
    if ! cmp -s "$frames/now" "$frames/kept"; then
      sleep 1
      return 0
    fi
    sleep 0.2
  done
  echo "the page after the one kept last did not come" >&2
  exit 1
}

# run_through: takes frames while a progress page moves, until the desktop has stayed the same
# for a second, and prints the frames taken, the still one last.
run_through() {
  local n=0 still=0
  while [ $still -lt 5 ] && [ $n -lt 1500 ]; do
    n=$((n + 1))
    frame "$frames/$n"
    if [ $n -gt 1 ] && cmp -s "$frames/$n" "$frames/$((n - 1))"; then
      still=$((still + 1))
    else
      still=0
    fi
    sleep 0.2
  done
  seq -f "$frames/%g" 1 $n
}

run "$(winepath -w "$setup" 2> /dev/null)"
wait_for "Инсталиране на"
keep 1-welcome
xdotool key Return
next_page
keep 2-users
xdotool key Return
next_page
keep 3-directory
xdotool key Return
# The progress page while the files are unpacked: a frame from the middle of those that differ
# from the finish page that follows it.
mapfile -t taken < <(run_through)
finish=${taken[-1]}
moving=()
for file in "${taken[@]}"; do
  cmp -s "$file" "$finish" || moving+=("$file")
done
[ ${#moving[@]} -gt 0 ] || { echo "the progress page went by unseen" >&2; exit 1; }
keep 4-progress "${moving[$((${#moving[@]} / 2))]}"
keep 5-finish "$finish"
# Out of the finish page without starting the program: the focus is on the box that asks for it.
xdotool key space Return
sleep 2

run 'C:\Program Files\Volunde\uninstall.exe'
wait_for "Изтриване на"
keep 6-uninstall-confirm
xdotool key Return
mapfile -t taken < <(run_through)
keep 7-uninstall-progress "${taken[-1]}"
xdotool key Return
sleep 2
[ ! -e "$WINEPREFIX/drive_c/Program Files/Volunde" ] \
  || { echo "the uninstaller left C:\\Program Files\\Volunde behind" >&2; exit 1; }
