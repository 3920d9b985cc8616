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
. "$(dirname "$0")/window-lib.sh"
start_app --frames 6000 --screenshot 120 "$work/frame.png"

wait_for "Screenshot written"
find_window

# 1. The window shows the frame the app drew, scaled to the window: compare the two images.
convert "$work/frame.png" -resize "${w}x${h}!" "$work/expected.png"
rmse=$(difference "$work/expected.png" "$work/window.png")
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
close_welcome
for _ in $(seq 1 50); do [ "$(pref ShouldShowWelcomePopup)" = 1 ] && break; sleep 0.1; done
[ "$(pref ShouldShowWelcomePopup)" = 1 ] || { echo "closing the welcome popup stored nothing"; exit 1; }
echo "the welcome popup closed after its read tick"

# 3. The profile wizard: "New profile", a name, the ring's next arrow twice, next, and start.
make_profile Ada
id=$(pref ProfileId)
[[ "$id" =~ ^[0-9]+$ ]] || { echo "no ProfileId stored: '$id'"; exit 1; }
test -s "$work/quor/ProfilesId.json" || { echo "no profile list in the data folder"; exit 1; }
profile="$work/quor/Profiles/$id.json"
grep -q '"Ada"' "$profile" || { echo "the stored profile has not the typed name"; cat "$profile"; exit 1; }
grep -q '"ProfileIconId": "2"' "$profile" || { echo "the stored profile has not the chosen icon"; cat "$profile"; exit 1; }
echo "the wizard stored and signed in profile $id"

# 4. The connection button opens the connection popup; its connect button connects the robot.
connect_robot
echo "the connection popup connected the robot"

# 5. The next start signs the stored profile in and shows the welcome popup again.
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
XDG_DATA_HOME="$work" "$quor" --frames 2 --no-window > "$work/again.log" 2>&1
grep -q "Signed in the stored profile $id" "$work/again.log" || { echo "the next start signed nobody in"; cat "$work/again.log"; exit 1; }
echo "the next start signed the profile in"
