#!/usr/bin/env bash
# Builds and plays a block program in a real window on a virtual X display (started by xvfb-run
# around this script), with mouse events through the window system, on a data folder of its own:
#   1. a first-time user makes a profile and connects the simulated robot (see window-lib.sh);
#   2. the Coding card opens the coding screen, whose program holds START and a drop slot after it;
#   3. a MOVE block dragged from the palette (button held, moved in steps, released) onto that slot
#      becomes column 1 of the program, drawn in the block's blue;
#   4. a click on START plays the program: the simulated robot's wheels turn, and stop again when
#      the program has run.
# Usage: coding-window-test.sh PATH-TO-QUOR
set -euo pipefail
. "$(dirname "$0")/window-lib.sh"

# Points and boxes of the coding screen (thousandths of the window from its top left).
spawner_move=(152 860)      # the palette's first MOVE block (forward)
slot_after_start=(246 420)  # the drop slot after START
start_block=(162 420)       # START
column1_box=(220 370 50 80) # inside the view drawn in column 1

# Waits (bounded) until the box $1..$4 is mostly the blocks' blue; the blue's share is left in $blue.
wait_for_blue() {
  for _ in $(seq 1 40); do
    blue=$(channel_in b "$@")
    red=$(channel_in r "$@")
    awk -v b="$blue" -v r="$red" 'BEGIN { exit !(b > 0.75 && r < 0.4) }' && return 0
    sleep 0.25
  done
  return 1
}

# 1. A profile and the robot, as a first-time user makes them.
start_app --frames 12000
wait_for "No profile is signed in."
sleep 1
find_window
close_welcome
make_profile Ada
connect_robot
echo "signed in and connected"

# 2. The Coding card opens the coding screen; its zones slide in.
click 845 380
wait_for "Drawing."
sleep 2
if wait_for_blue "${column1_box[@]}"; then
  echo "column 1 shows a block before anything was dropped"; exit 1
fi
echo "the coding screen shows its program"

# 3. A real drag: the button goes down on the palette's MOVE block, the pointer moves in steps to
#    the drop slot after START and rests there while the preview is drawn, and the button goes up.
xdotool mousemove --window "$window" $((w * spawner_move[0] / 1000)) $((h * spawner_move[1] / 1000))
sleep 0.3
xdotool mousedown 1
sleep 0.2
for i in $(seq 1 10); do
  x=$((w * (spawner_move[0] + (slot_after_start[0] - spawner_move[0]) * i / 10) / 1000))
  y=$((h * (spawner_move[1] + (slot_after_start[1] - spawner_move[1]) * i / 10) / 1000))
  xdotool mousemove --window "$window" "$x" "$y"
  sleep 0.08
done
sleep 0.6
xdotool mouseup 1
sleep 0.5
wait_for_blue "${column1_box[@]}" || { echo "no MOVE block in column 1 after the drop (blue $blue, red $red)"; exit 1; }
echo "the dropped MOVE block is drawn in column 1 (blue $blue)"

# 4. START plays the program: the wheels turn, then rest once the block's second has passed.
moved_before=$(grep -cE '\[simulated robot\] wheels left [+-][1-9]' "$work/out.log" || true)
click "${start_block[@]}"
wait_for "\[simulated robot\] wheels left [+-][1-9]"
moved_after=$(grep -cE '\[simulated robot\] wheels left [+-][1-9]' "$work/out.log" || true)
expect "$moved_after" "v > $moved_before" "the wheels did not turn for the program"
echo "the program drives the simulated robot: $(grep -E '\[simulated robot\] wheels left [+-][1-9]' "$work/out.log" | tail -n 1)"
for _ in $(seq 1 60); do
  tail -n 1 <(grep '\[simulated robot\] wheels' "$work/out.log") | grep -q 'wheels left +0 right +0' && break
  sleep 0.25
done
tail -n 1 <(grep '\[simulated robot\] wheels' "$work/out.log") | grep -q 'wheels left +0 right +0' ||
  { echo "the wheels never stopped after the program"; exit 1; }
echo "the wheels stopped when the program ended"
