# shellcheck shell=bash
# Helpers the window tests share, sourced by them. They drive the app (its log in "$work/out.log",
# its process in $pid) through a real window on the virtual display; the window's id and size are set
# by find_window.

# Each test takes the app's path as its one argument and works in a fresh folder, removed (and the
# app stopped) when the test ends.
quor=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
prefs="$work/quor/Preferences.sqlite"

# Starts the app on the data folder "$work" with the given extra arguments, logging to "$work/out.log".
start_app() {
  XDG_DATA_HOME="$work" "$quor" "$@" > "$work/out.log" 2>&1 &
  pid=$!
}
# Waits (bounded) until the log holds a line matching $1.
wait_for() {
  for _ in $(seq 1 200); do
    grep -q "$1" "$work/out.log" && return 0
    kill -0 "$pid" 2>/dev/null || { echo "the app ended early"; cat "$work/out.log"; exit 1; }
    sleep 0.1
  done
  echo "timed out waiting for: $1"; cat "$work/out.log"; exit 1
}
# A stored preference's value (empty when missing).
pref() { sqlite3 "$prefs" "SELECT value FROM preferences WHERE key = '$1';" 2>/dev/null || true; }
# Finds the app's window and its size (in $window, $w and $h).
find_window() {
  window=$(xdotool search --sync --name '^Quor$' | head -n 1)
  import -window "$window" "$work/window.png"
  read -r w h < <(identify -format '%w %h\n' "$work/window.png")
}
# A click at a point given in thousandths of the window's width and height from its top left.
click() {
  xdotool mousemove --window "$window" $((w * $1 / 1000)) $((h * $2 / 1000)) click 1
  sleep 0.4
}
# A key press through the window system (the window under the pointer has the keyboard).
key() {
  xdotool key "$1"
  sleep 0.3
}
# Saves a box of the window (thousandths: left, top, width, height) to the PNG file $5.
crop_to() {
  import -window "$window" "$work/now.png"
  convert "$work/now.png" -crop "$((w * $3 / 1000))x$((h * $4 / 1000))+$((w * $1 / 1000))+$((h * $2 / 1000))" +repage "$5"
}
# The share of light pixels in a box of the window (thousandths: left, top, width, height).
light_in() {
  crop_to "$1" "$2" "$3" "$4" "$work/box.png"
  convert "$work/box.png" -colorspace Gray -threshold 50% -format '%[fx:mean]' info:
}
# The mean of one channel (r, g or b) in a box of the window (thousandths: left, top, width, height).
channel_in() {
  crop_to "$2" "$3" "$4" "$5" "$work/box.png"
  convert "$work/box.png" -format "%[fx:mean.$1]" info:
}
# The normalized RMSE between two images of the same size.
difference() {
  (compare -metric RMSE "$1" "$2" null: 2>&1 || true) | sed -E 's/.*\(([0-9.e-]+)\).*/\1/'
}
# Fails with message $3 unless awk's condition $2 holds for the number $1 (named v).
expect() {
  awk -v v="$1" "BEGIN { exit !($2) }" || { echo "$3 ($1)"; exit 1; }
}

# The first-time path through the home page: the welcome popup closed after its read tick, then
# the profile wizard with the name $1 and the second icon of the ring.
close_welcome() {
  click 500 600
  click 500 816
}
make_profile() {
  click 500 661
  click 500 574
  xdotool type --delay 30 "$1"
  sleep 0.3
  click 690 887
  click 945 548
  click 945 548
  sleep 0.5
  click 690 887
  wait_for "Saved profile with id: "
  click 690 887
}
# The connection button opens the connection popup, whose connect button connects the robot.
connect_robot() {
  click 850 65
  click 343 731
  wait_for "Connected!"
  wait_for "\[simulated robot\]"
  click 657 731
}
# Waits (bounded) until the log holds at least $2 lines matching $1.
wait_for_count() {
  for _ in $(seq 1 200); do
    [ "$(grep -c "$1" "$work/out.log" || true)" -ge "$2" ] && return 0
    kill -0 "$pid" 2>/dev/null || { echo "the app ended early"; cat "$work/out.log"; exit 1; }
    sleep 0.1
  done
  echo "timed out waiting for $2 lines of: $1"; cat "$work/out.log"; exit 1
}
# Holds the primary button down at a point (thousandths of the window) for $3 seconds; with a
# fourth and fifth argument the pointer is dragged to that point a tenth of a second before it lets go.
hold() {
  xdotool mousemove --window "$window" $((w * $1 / 1000)) $((h * $2 / 1000)) mousedown 1
  if [ $# -ge 5 ]; then
    sleep "$(awk -v s="$3" 'BEGIN { print (s > 0.1 ? s - 0.1 : 0) }')"
    xdotool mousemove --window "$window" $((w * $4 / 1000)) $((h * $5 / 1000))
    sleep 0.1
  else
    sleep "$3"
  fi
  xdotool mouseup 1
  sleep 0.2
}
# Starts the app (extra arguments as for start_app) on its fresh data folder and goes the first-time
# path: the welcome popup closed, a profile named $1 made and signed in, and the robot connected.
start_signed_in_and_connected() {
  local name=$1
  shift
  # The clicks wait for a drawn frame and for the welcome popup to have closed: on a slow
  # (sanitizer) build the page can still be opening a second after start.
  start_app "$@" --screenshot 60 "$work/start.png"
  wait_for "Screenshot written"
  find_window
  close_welcome
  for _ in $(seq 1 100); do [ "$(pref ShouldShowWelcomePopup)" = 1 ] && break; sleep 0.1; done
  [ "$(pref ShouldShowWelcomePopup)" = 1 ] || { echo "the welcome popup did not close"; cat "$work/out.log"; exit 1; }
  sleep 0.5
  make_profile "$name"
  connect_robot
  echo "signed in and connected"
}
