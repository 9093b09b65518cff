# Sourced by the scripts: a stage's heading, and a private X server.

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
