#!/usr/bin/env bash
# Plays the mini-games of the home page's games section in a real window on a virtual X display
# (started by xvfb-run around this script), with the mouse through the window system, on a data
# folder of its own:
#   1. a first-time user makes a profile and connects the simulated robot (see window-lib.sh);
#   2. basket: the Games card and the Basket card open the basket scene; the avatar is walked to the
#      logged hoop with a move button held, and the throw button is held while the power swings and
#      let go after a drag off it; a miss is learnt from (the game logs the throw's power and place)
#      until a throw scores, and the score on screen changes; the back button and the leave popup's
#      yes lead back to the games section;
#   3. golf: the Golf card opens the golf menu, its single course button the course picker, which
#      opens on course 1 and whose play button starts it; the shot button is held while the power swings
#      and let go, the game logs the stroke and the strokes count on screen changes; the course's back
#      button with the leave popup's yes and the menu's back button lead back to the games section.
# Each game's part starts and ends on the games section, so further games' parts follow the basket's.
# Usage: games-window-test.sh PATH-TO-QUOR
set -euo pipefail
. "$(dirname "$0")/window-lib.sh"

# Points and boxes of the home page's games section (thousandths of the window from its top left).
games_card=(845 639)
basket_card=(810 608)
basket_card_box=(675 490 20 230)  # the left edge of the orange Basket card

# 1. A profile and the robot, as a first-time user makes them.
start_signed_in_and_connected Max --frames 30000
click "${games_card[@]}"

# Waits (bounded) until the games section shows its orange Basket card.
wait_for_games_section() {
  local red=0 blue=1
  for _ in $(seq 1 80); do
    red=$(channel_in r "${basket_card_box[@]}")
    blue=$(channel_in b "${basket_card_box[@]}")
    awk -v r="$red" -v b="$blue" 'BEGIN { exit !(r > 0.7 && b < 0.4) }' && return 0
    sleep 0.25
  done
  echo "the window does not show the games section (red $red, blue $blue)"
  exit 1
}

# 2. Basket.
# Points and boxes of the basket scene.
basket_left=(90 880)
basket_right=(230 880)
basket_throw=(875 880)
basket_throw_drag=(875 700)       # where a throw's drag lets go, off the button
basket_score_box=(430 40 140 90)  # the score at the top middle
basket_back=(60 80)
basket_popup_confirm=(603 745)
charge_speed=0.8  # power units per second, as the scene sets it

# The last hoop's court fraction and target power, and the last throw's power, place and verdict,
# as the game logged them.
last_hoop() {
  sed -nE 's/.*Basket: a new hoop at ([0-9.]+) of the court asks for a power of ([0-9]+\.[0-9]+)\..*/\1 \2/p' \
    "$work/out.log" | tail -n 1
}
last_throw() {
  sed -nE 's/.*Basket: a throw of power (-?[0-9.]+) from ([0-9.]+) of the court is (in|out)\..*/\1 \2 \3/p' \
    "$work/out.log" | tail -n 1
}

play_basket() {
  wait_for_games_section
  click "${basket_card[@]}"
  wait_for "Basket: a new hoop at"
  sleep 1.5
  crop_to "${basket_score_box[@]}" "$work/score0.png"
  local position=0.5 lead=0.03 hoop target power verdict=out walk hold_for throws=0 change
  while [ "$verdict" != in ]; do
    throws=$((throws + 1))
    [ "$throws" -le 6 ] || { echo "six throws and no basket"; cat "$work/out.log"; exit 1; }
    read -r hoop target < <(last_hoop)
    # The avatar crosses the court in one second while a move button is held.
    walk=$(awk -v p="$position" -v h="$hoop" 'BEGIN { d = h - p; print (d < 0 ? -d : d) }')
    if awk -v d="$walk" 'BEGIN { exit !(d > 0.04) }'; then
      if awk -v p="$position" -v h="$hoop" 'BEGIN { exit !(h > p) }'; then
        hold "${basket_right[@]}" "$walk"
      else
        hold "${basket_left[@]}" "$walk"
      fi
    fi
    hold_for=$(awk -v t="$target" -v s="$charge_speed" -v l="$lead" 'BEGIN { print t / s + l }')
    echo "throw $throws: hoop at $hoop asks for $target; walked $walk, charging for $hold_for s"
    hold "${basket_throw[@]}" "$hold_for" "${basket_throw_drag[@]}"
    wait_for_count "Basket: a throw of power" "$throws"
    read -r power position verdict < <(last_throw)
    echo "the throw: power $power from $position, $verdict"
    # The result is counted 3 s after the ball reached the top of its rise, and logged.
    wait_for_count "Basket: score " "$throws"
    if [ "$verdict" != in ]; then
      # A miss keeps the hoop: the next charge is corrected by what this one missed by.
      lead=$(awk -v l="$lead" -v t="$target" -v p="$power" -v s="$charge_speed" 'BEGIN { print l + (t - p) / s }')
      # The third miss ends the game: its results popup starts a new one.
      if [ $((throws % 3)) -eq 0 ]; then
        sleep 1
        click "${basket_popup_confirm[@]}"
      fi
      sleep 0.5
    fi
  done
  sleep 0.5
  crop_to "${basket_score_box[@]}" "$work/score1.png"
  change=$(difference "$work/score0.png" "$work/score1.png")
  expect "$change" "v > 0.02" "the score on screen did not change"
  echo "the basket scored and the score on screen changed"
  sleep 0.5
  click "${basket_back[@]}"
  sleep 0.3
  click "${basket_popup_confirm[@]}"
  wait_for_games_section
  echo "the basket scene's way back opened the games section"
}

# 3. Golf.
# Points and boxes of the golf scene.
golf_card=(500 608)
golf_single=(500 460)            # the menu's single course button
golf_single_box=(372 412 25 25)  # its left end, clear of the caption
golf_play=(500 895)              # the course picker's play button
golf_play_box=(410 840 25 25)
golf_shot=(865 880)              # the course's shot button
golf_shot_box=(770 810 25 25)
golf_strokes_box=(595 25 70 100)  # the strokes count at the top
golf_back=(60 80)
golf_popup_confirm=(603 745)
golf_popup_confirm_box=(535 700 25 20)

# Waits (bounded) until a box (thousandths: left, top, width, height) has mean red r and blue b for
# which awk's condition $5 holds; $6 is what fails otherwise.
wait_for_colour() {
  local red=0 blue=0
  for _ in $(seq 1 80); do
    red=$(channel_in r "$1" "$2" "$3" "$4")
    blue=$(channel_in b "$1" "$2" "$3" "$4")
    awk -v r="$red" -v b="$blue" "BEGIN { exit !($5) }" && return 0
    sleep 0.25
  done
  echo "$6 (red $red, blue $blue)"
  exit 1
}
# The blue of the app's buttons and the orange of its play buttons.
blue_button="r < 0.3 && b > 0.8"
orange_button="r > 0.8 && b < 0.4"

play_golf() {
  wait_for_games_section
  click "${golf_card[@]}"
  wait_for_colour "${golf_single_box[@]}" "$blue_button" "the golf menu does not show its single course button"
  click "${golf_single[@]}"
  # The course picker opens on course 1 and shows its play button at once.
  wait_for_colour "${golf_play_box[@]}" "$orange_button" "the course picker does not show its play button"
  click "${golf_play[@]}"
  wait_for_colour "${golf_shot_box[@]}" "$orange_button" "the course does not show its shot button"
  # The ball drops onto the tee and comes to rest before it can be shot.
  sleep 1.5
  crop_to "${golf_strokes_box[@]}" "$work/strokes0.png"
  local shots=0 change
  # A press while the ball still settles is refused: the hold is tried again.
  until grep -q "Golf: stroke 1 " "$work/out.log"; do
    shots=$((shots + 1))
    [ "$shots" -le 3 ] || { echo "three holds and no stroke"; cat "$work/out.log"; exit 1; }
    # A short charge (power about 0.4) keeps the ball short of course 1's hole.
    hold "${golf_shot[@]}" 0.5
    sleep 0.5
  done
  sed -nE 's/.*(Golf: stroke 1 .*)/\1/p' "$work/out.log"
  sleep 0.5
  crop_to "${golf_strokes_box[@]}" "$work/strokes1.png"
  change=$(difference "$work/strokes0.png" "$work/strokes1.png")
  expect "$change" "v > 0.02" "the strokes count on screen did not change"
  echo "the golf shot counted and the strokes count on screen changed"
  click "${golf_back[@]}"
  wait_for_colour "${golf_popup_confirm_box[@]}" "$blue_button" "the course's back button does not show the leave popup"
  click "${golf_popup_confirm[@]}"
  wait_for_colour "${golf_single_box[@]}" "$blue_button" "the leave popup's yes does not show the golf menu"
  click "${golf_back[@]}"
  wait_for_games_section
  echo "the golf scene's way back opened the games section"
}

play_basket
play_golf
