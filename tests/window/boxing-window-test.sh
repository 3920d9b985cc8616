#!/usr/bin/env bash
# Plays the boxing game in a real window on a virtual X display (started by xvfb-run around this
# script), with clicks and key presses through the window system, on a data folder of its own:
#   1. a first-time user makes a profile and connects the simulated robot (see window-lib.sh);
#   2. the Games card, then the Boxing card, open the boxing scene: its fighters are drawn over its
#      ready view, whose Start button starts the countdown and then the match;
#   3. the arrow keys throw the user's hits at the bot; with the super hit charged, Up lands it and
#      the bot's health gauge shrinks, while the match clock runs;
#   4. P pauses: the pause view shows and the clock stands; P again resumes and the clock runs on;
#   5. Escape opens the exit view, whose Yes leads back to the home page and its menu.
# Usage: boxing-window-test.sh PATH-TO-QUOR
set -euo pipefail
. "$(dirname "$0")/window-lib.sh"

# Boxes of the boxing scene (thousandths of the window from its top left: left, top, width, height).
clock_box=(430 45 140 90)
user_box=(140 300 80 350)       # the user's fighter, left of the ready view
bot_gauge=(600 60 350 60)       # the bot's health gauge
resume_box=(350 490 300 60)     # the pause view's Resume button
games_card=(760 570 180 50)     # the home page's Games card

# 1. A profile and the robot, as a first-time user makes them.
start_signed_in_and_connected Max --frames 12000

# 2. The games section and its boxing card open the boxing scene.
click 845 639
click 190 608
for _ in $(seq 1 50); do
  blue=$(channel_in b "${user_box[@]}")
  awk -v v="$blue" 'BEGIN { exit !(v > 0.7) }' && break
  sleep 0.2
done
red=$(channel_in r "${user_box[@]}")
echo "the user's fighter: blue $blue, red $red"
expect "$blue" "v > 0.7" "the boxing scene does not show the user's fighter"
expect "$red" "v < 0.5" "the boxing scene does not show the user's fighter"
click 375 686
wait_for "Boxing: the match is on"
echo "the ready view started the match"

# 3. Hits by key presses; the super hit charges while the clock runs and lands on the bot.
crop_to "${clock_box[@]}" "$work/clock1.png"
key Left
sleep 0.8
key Right
wait_for "Boxing: the user's left hit reaches the bot"
wait_for "Boxing: the user's right hit reaches the bot"
crop_to "${clock_box[@]}" "$work/clock2.png"
expect "$(difference "$work/clock1.png" "$work/clock2.png")" "v > 0.01" "the match clock does not run"
echo "the arrow keys threw both hits and the clock runs"
crop_to "${bot_gauge[@]}" "$work/gauge1.png"
wait_for "Boxing: the super hit is charged."
key Up
wait_for "Boxing: the user's super hit lands on the bot."
sleep 1.5
crop_to "${bot_gauge[@]}" "$work/gauge2.png"
expect "$(difference "$work/gauge1.png" "$work/gauge2.png")" "v > 0.05" "the bot's health gauge did not change"
echo "the super hit landed and the bot's gauge shrank"

# 4. P pauses (the pause view shows, the clock stands) and resumes (the view goes, the clock runs).
key p
wait_for "Boxing: the match is paused."
sleep 0.3
green=$(channel_in g "${resume_box[@]}")
expect "$green" "v > 0.5" "no pause view in the window"
crop_to "${clock_box[@]}" "$work/paused1.png"
sleep 1.5
crop_to "${clock_box[@]}" "$work/paused2.png"
expect "$(difference "$work/paused1.png" "$work/paused2.png")" "v < 0.001" "the clock runs while paused"
echo "P paused the match: the pause view shows and the clock stands"
key p
wait_for "Boxing: the match goes on."
sleep 1.5
green=$(channel_in g "${resume_box[@]}")
expect "$green" "v < 0.4" "the pause view stays after resuming"
crop_to "${clock_box[@]}" "$work/resumed.png"
expect "$(difference "$work/paused2.png" "$work/resumed.png")" "v > 0.01" "the clock stands after resuming"
echo "P resumed the match"

# 5. Escape opens the exit view; its Yes goes back to the home page.
key Escape
sleep 0.5
light=$(light_in 300 250 400 150)
expect "$light" "v > 0.01 && v < 0.6" "no exit view in the window"
click 387 650
# The home page loads and fades in at the machine's pace: its green Games card is waited for.
for _ in $(seq 1 80); do
  green=$(channel_in g "${games_card[@]}")
  red=$(channel_in r "${games_card[@]}")
  awk -v g="$green" -v r="$red" 'BEGIN { exit !(g > 0.5 && r < 0.4) }' && break
  sleep 0.25
done
expect "$green" "v > 0.5" "the window does not show the home page again"
expect "$red" "v < 0.4" "the window does not show the home page again"
echo "the exit view led back to the home page"
