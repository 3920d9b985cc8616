#!/usr/bin/env bash
# Runs the app in a real window on a virtual X display (started by xvfb-run around this script),
# checks that the window shows what the app drew (the home scene's status text), then clicks the LED
# button through the window system and checks that the click reached the button and the robot, and
# types a name and clicks "New profile", which must create and sign in a profile that the next start
# signs in again. The app's data folder is one of the test's own.
# Usage: window-test.sh PATH-TO-QUOR
set -euo pipefail
quor=$1
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

XDG_DATA_HOME="$work" "$quor" --frames 3000 --screenshot 240 "$work/frame.png" > "$work/out.log" 2>&1 &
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

wait_for "Connected!"
wait_for "Screenshot written"
window=$(xdotool search --sync --name '^Quor$' | head -n 1)
import -window "$window" "$work/window.png"
read -r w h < <(identify -format '%w %h\n' "$work/window.png")

# The window shows the frame the app drew, scaled to the window: compare the two images.
convert "$work/frame.png" -resize "${w}x${h}!" "$work/expected.png"
rmse=$( (compare -metric RMSE "$work/expected.png" "$work/window.png" null: 2>&1 || true) | sed -E 's/.*\(([0-9.e-]+)\).*/\1/')
echo "window against drawn frame: normalized RMSE $rmse"
awk -v e="$rmse" 'BEGIN { exit !(e < 0.05) }' || { echo "the window does not show the drawn frame"; exit 1; }

# The status band (between 62% and 72% of the height from the bottom) holds the status text: light
# text pixels on the dark background, in the frame and so in the window.
top=$((h * 28 / 100)); band=$((h * 10 / 100))
light=$(convert "$work/window.png" -crop "${w}x${band}+0+${top}" -colorspace Gray -threshold 50% \
  -format '%[fx:mean]' info:)
echo "status band: light share $light"
awk -v m="$light" 'BEGIN { exit !(m > 0.005 && m < 0.5) }' || { echo "no status text in the window"; exit 1; }

# A click on the LED button (centred, 20% of the height from the bottom) cycles the robot's LED.
xdotool mousemove --window "$window" $((w / 2)) $((h * 80 / 100)) click 1
wait_for "LED button: mode 1"
wait_for "| led 1"
echo "the click reached the LED button and the robot"

# A click on the name field (left of the centre, 29% of the height from the bottom), a typed name and
# a click on the button beside it create a profile and sign it in.
xdotool mousemove --window "$window" $((w * 36 / 100)) $((h * 7075 / 10000)) click 1
sleep 0.3
xdotool type --delay 30 "Ada"
sleep 0.3
xdotool mousemove --window "$window" $((w * 775 / 1000)) $((h * 7075 / 10000)) click 1
wait_for "Saved profile with id: "
test -s "$work/quor/ProfilesId.json" || { echo "no profile list in the data folder"; exit 1; }
echo "typing and a click created a profile"

# The next start signs the stored profile in.
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
XDG_DATA_HOME="$work" "$quor" --frames 2 --no-window > "$work/again.log" 2>&1
grep -q "Signed in the stored profile" "$work/again.log" || { echo "the next start signed nobody in"; cat "$work/again.log"; exit 1; }
echo "the next start signed the profile in"
