#!/usr/bin/env bash
# Runs the app in a real window on a virtual X display (started by xvfb-run around this script) on a
# data folder of its own, and goes through the home page as a first-time user does, with clicks and
# typing through the window system:
#   1. the window shows what the app drew (the home page under its welcome popup);
#   2. the welcome popup closes only after its read tick, and stores that it shows again next time;
#   3. the profile wizard: a typed name, the second icon of the ring, the closing page; the new
#      profile is stored (its file, the list, "ProfileId" in the SQLite preference store) and signed in;
#   4. the connection button opens the connection popup, whose connect button connects the robot;
#   5. the next start signs the stored profile in again.
# Usage: window-test.sh PATH-TO-QUOR
set -euo pipefail
quor=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
prefs="$work/quor/Preferences.sqlite"

XDG_DATA_HOME="$work" "$quor" --frames 6000 --screenshot 120 "$work/frame.png" > "$work/out.log" 2>&1 &
pid=$!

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
# A click at a point given in thousandths of the window's width and height from its top left.
click() {
  xdotool mousemove --window "$window" $((w * $1 / 1000)) $((h * $2 / 1000)) click 1
  sleep 0.4
}
# The share of light pixels in a box of the window (thousandths: left, top, width, height).
light_in() {
  import -window "$window" "$work/now.png"
  convert "$work/now.png" -crop "$((w * $3 / 1000))x$((h * $4 / 1000))+$((w * $1 / 1000))+$((h * $2 / 1000))" \
    -colorspace Gray -threshold 50% -format '%[fx:mean]' info:
}

wait_for "Screenshot written"
window=$(xdotool search --sync --name '^Quor$' | head -n 1)
import -window "$window" "$work/window.png"
read -r w h < <(identify -format '%w %h\n' "$work/window.png")

# 1. The window shows the frame the app drew, scaled to the window: compare the two images.
convert "$work/frame.png" -resize "${w}x${h}!" "$work/expected.png"
rmse=$( (compare -metric RMSE "$work/expected.png" "$work/window.png" null: 2>&1 || true) | sed -E 's/.*\(([0-9.e-]+)\).*/\1/')
echo "window against drawn frame: normalized RMSE $rmse"
awk -v e="$rmse" 'BEGIN { exit !(e < 0.05) }' || { echo "the window does not show the drawn frame"; exit 1; }
# The welcome popup's title band holds light text on the dark panel.
title=$(light_in 250 110 500 80)
echo "welcome title band: light share $title"
awk -v m="$title" 'BEGIN { exit !(m > 0.01 && m < 0.6) }' || { echo "no welcome popup in the window"; exit 1; }

# 2. The close button does nothing before the read tick; with it the popup closes and the page
# stores that it shows again at the next start (no "don't show again" tick).
click 500 816
test -z "$(pref ShouldShowWelcomePopup)" || { echo "the popup closed without the read tick"; exit 1; }
click 500 600
click 500 816
for _ in $(seq 1 50); do [ "$(pref ShouldShowWelcomePopup)" = 1 ] && break; sleep 0.1; done
[ "$(pref ShouldShowWelcomePopup)" = 1 ] || { echo "closing the welcome popup stored nothing"; exit 1; }
echo "the welcome popup closed after its read tick"

# 3. The profile wizard: "New profile", a name, the ring's next arrow twice, next, and start.
click 500 661
click 500 574
xdotool type --delay 30 "Ada"
sleep 0.3
click 690 887
click 945 548
click 945 548
sleep 0.5
click 690 887
wait_for "Saved profile with id: "
click 690 887
id=$(pref ProfileId)
[[ "$id" =~ ^[0-9]+$ ]] || { echo "no ProfileId stored: '$id'"; exit 1; }
test -s "$work/quor/ProfilesId.json" || { echo "no profile list in the data folder"; exit 1; }
profile="$work/quor/Profiles/$id.json"
grep -q '"Ada"' "$profile" || { echo "the stored profile has not the typed name"; cat "$profile"; exit 1; }
grep -q '"ProfileIconId": "2"' "$profile" || { echo "the stored profile has not the chosen icon"; cat "$profile"; exit 1; }
echo "the wizard stored and signed in profile $id"

# 4. The connection button opens the connection popup; its connect button connects the robot.
click 850 65
click 343 731
wait_for "Connected!"
wait_for "\[simulated robot\]"
click 657 731
echo "the connection popup connected the robot"

# 5. The next start signs the stored profile in and shows the welcome popup again.
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
XDG_DATA_HOME="$work" "$quor" --frames 2 --no-window > "$work/again.log" 2>&1
grep -q "Signed in the stored profile $id" "$work/again.log" || { echo "the next start signed nobody in"; cat "$work/again.log"; exit 1; }
echo "the next start signed the profile in"
