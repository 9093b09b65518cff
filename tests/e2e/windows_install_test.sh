#!/usr/bin/env bash
# The installer and the MSI under Wine, silently as school IT deploys them: each install leaves
# the program and a Start-menu entry (the installer also its "Apps & features" entry, for all
# users or for the current one), and each uninstall removes all of them. The read-me that the
# zip holds and each install leaves is one that every Notepad reads.
#
#   windows_install_test.sh SETUP.EXE PACKAGE.MSI PORTABLE.ZIP
#   (WINEPREFIX names the prefix; wine on PATH)
set -euo pipefail
setup=$1 msi=$2 zip=$3
export WINEDEBUG=-all
name="Лице на неправилен N-ъгълник"
drive=$WINEPREFIX/drive_c
machine=("$drive/Program Files/Volunde" "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
         'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Volunde')
user=("$drive/users/$(id -un)/AppData/Local/Programs/Volunde"
      "$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
      'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Volunde')
failures=0

run() {
  wine "$@" > /dev/null 2>&1
  wineserver -w
}

# expect present|absent WHAT FOLDER MENU [UNINSTALL_KEY]; MENU may name several folders, with |.
expect() {
  local want=$1 what=$2 folder=$3 key=${5:-} found=() expected=2 menu
  [ -f "$folder/volunde.exe" ] && found+=(program)
  IFS='|' read -ra menus <<< "$4"
  for menu in "${menus[@]}"; do
    [ -f "$menu/$name.lnk" ] && found+=("Start-menu entry")
  done
  [ -n "$key" ] && wine reg query "$key" /v DisplayVersion 2> /dev/null \
    | grep -q '[0-9]\.[0-9]' && found+=("Apps & features entry")
  [ -n "$key" ] && expected=3
  if [ "$want" = present ] && [ ${#found[@]} -ne $expected ]; then
    echo "FAIL $what: only ${found[*]:-nothing} installed"
    failures=$((failures + 1))
  elif [ "$want" = absent ] && { [ ${#found[@]} -ne 0 ] || [ -e "$folder" ]; }; then
    echo "FAIL $what: left behind ${found[*]:-} $(ls -A "$folder" 2> /dev/null | tr '\n' ' ')"
    failures=$((failures + 1))
  else
    echo "PASS $what"
  fi
}

# expect_readme WHAT FILE: UTF-8 with a byte-order mark, without which Notepad before Windows 10
# 1903 reads it in the ANSI code page, and lines ended CR LF.
expect_readme() {
  local problem=
  if [ ! -f "$2" ]; then
    problem="no read-me"
  elif [ "$(head -c 3 "$2" | od -An -tx1)" != " ef bb bf" ]; then
    problem="the read-me has no UTF-8 byte-order mark"
  elif ! iconv -f UTF-8 -t UTF-8 "$2" > /dev/null 2>&1; then
    problem="the read-me is not UTF-8"
  elif grep -qv $'\r$' "$2"; then
    problem="a line of the read-me does not end in CR LF"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $1: $problem"
    failures=$((failures + 1))
  else
    echo "PASS $1: read-me"
  fi
}

unzipped=$(mktemp -d)
trap 'rm -rf "$unzipped"' EXIT
python3 -m zipfile -e "$zip" "$unzipped"
expect_readme "the zip" "$unzipped"/*/Прочети.txt

for mode in AllUsers CurrentUser; do
  if [ $mode = AllUsers ]; then where=("${machine[@]}"); else where=("${user[@]}"); fi
  run "$setup" /$mode /S
  expect present "installer /$mode /S" "${where[@]}"
  expect_readme "installer /$mode /S" "${where[0]}/Прочети.txt"
  run "${where[0]}/uninstall.exe" /S
  expect absent "uninstaller /S" "${where[@]}"
done

# Wine's msiexec puts a per-machine package's shortcut in the user's Start menu, where Windows
# puts it in all users'.
menus="${machine[1]}|${user[1]}"
run msiexec /i "$(winepath -w "$msi")" /qn
expect present "msiexec /i /qn" "${machine[0]}" "$menus"
expect_readme "msiexec /i /qn" "${machine[0]}/Прочети.txt"
run msiexec /x "$(winepath -w "$msi")" /qn
expect absent "msiexec /x /qn" "${machine[0]}" "$menus"

[ $failures -eq 0 ] && echo PASSED || { echo "FAILED: $failures"; exit 1; }
