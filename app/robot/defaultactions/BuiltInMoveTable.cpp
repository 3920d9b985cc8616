/*
 * Builds the table of built-in moves from small helpers and finds entries in it by id. Each entry
 * lists steps, a step being the settings to send and then the wait before the next one. The table
 * is made once, on the first call of All, and is not changed afterwards, so references and
 * pointers to its entries can be kept.
 */
#include "app/robot/defaultactions/BuiltInMoveTable.h"

namespace quor {

namespace {

constexpr float kBegin = BuiltInMoveTable::DELAY_BEGIN;

// The value stays 0 and is not read for this actuator.
MoveSetting Rest() { return {MoveActuator::Rest}; }
MoveSetting LeftWheel(float speed) { return {MoveActuator::LeftWheel, speed}; }
MoveSetting RightWheel(float speed) { return {MoveActuator::RightWheel, speed}; }
MoveSetting RightShoulder(float angle) { return {MoveActuator::RightShoulder, angle}; }
MoveSetting RightArm(float angle) { return {MoveActuator::RightArm, angle}; }
MoveSetting LeftArm(float angle) { return {MoveActuator::LeftArm, angle}; }
MoveSetting LeftShoulder(float angle) { return {MoveActuator::LeftShoulder, angle}; }

MoveStep Wait(std::vector<MoveSetting> settings, float seconds) {
  return {std::move(settings), MoveWait::Fixed, seconds};
}
// For waits whose length is not known here: seconds stays 0, and the move's delays supply the time
// when the steps are planned.
MoveStep Wait(std::vector<MoveSetting> settings, MoveWait wait) { return {std::move(settings), wait}; }
MoveStep Last(std::vector<MoveSetting> settings) { return {std::move(settings), MoveWait::None}; }

// The opening of every arm move but Release: the rest pose, then the opening wait.
MoveStep Opening() { return Wait({Rest()}, kBegin); }

// A drive move: both wheels for the motion duration, then stopped.
BuiltInMove Drive(std::string_view id, float left, float right) {
  // The wheels stop after the motion duration, but the move counts as ended kBegin later: with a
  // motion duration of 2 s they stop at 2 s and Duration gives 2.7 s.
  return {id,
          "",
          kBegin,
          true,
          {Wait({LeftWheel(left), RightWheel(right)}, MoveWait::Motion), Last({LeftWheel(0), RightWheel(0)})}};
}

// The views in each entry point at string literals, which live as long as the program. An id built
// at run time would leave them dangling.
std::vector<BuiltInMove> MakeTable() {
  // Durations are written by hand, not summed from the waits, so a changed wait needs its duration
  // checked too. LeftGolf sends its last setting at 0.7 + 0.5 + 0.5 = 1.7 s and counts as ended at
  // 2.2 s, which leaves 0.5 s for that setting. PickUp and Release keep 1.2 s whatever their two
  // editor delays are. Moves whose last step is not Rest, such as the baskets, leave the arms
  // where that step put them.
  return {
      Drive("forward", 3, 3),
      Drive("backward", -3, -3),
      Drive("left", -3, 3),
      Drive("right", 3, -3),
      {"LeftBasket", "realtime.button.canestrosx", 1.2f, false, {Opening(), Last({LeftArm(170)})}},
      {"RightBasket", "realtime.button.canestrodx", 1.2f, false, {Opening(), Last({RightArm(170)})}},
      {"LeftGolf",
       "realtime.button.golfsx",
       2.2f,
       false,
       {Opening(), Wait({LeftArm(30)}, 0.5f), Wait({LeftShoulder(15)}, 0.5f), Last({LeftShoulder(-30)})}},
      {"RightGolf",
       "realtime.button.golfdx",
       2.2f,
       false,
       {Opening(), Wait({RightArm(30)}, 0.5f), Wait({RightShoulder(15)}, 0.5f), Last({RightShoulder(-30)})}},
      {"LeftHook",
       "realtime.button.move.ganciosx",
       2.4f,
       false,
       {Opening(), Wait({LeftArm(30), LeftShoulder(65)}, 0.2f), Wait({LeftArm(60), LeftShoulder(-35)}, 0.8f),
        Last({Rest()})}},
      {"RightHook",
       "realtime.button.move.ganciodx",
       2.4f,
       false,
       {Opening(), Wait({RightArm(30), RightShoulder(65)}, 0.2f), Wait({RightArm(60), RightShoulder(-35)}, 0.8f),
        Last({Rest()})}},
      {"LeftMast",
       "realtime.button.move.montantesx",
       2.4f,
       false,
       {Opening(), Wait({LeftShoulder(25), LeftArm(-20)}, 0.2f), Wait({LeftShoulder(-15), LeftArm(85)}, 0.8f),
        Last({Rest()})}},
      {"RightMast",
       "realtime.button.move.montantedx",
       2.4f,
       false,
       {Opening(), Wait({RightShoulder(25), RightArm(-20)}, 0.2f), Wait({RightShoulder(-15), RightArm(85)}, 0.8f),
        Last({Rest()})}},
      {"LeftParry",
       "realtime.button.move.paratasx",
       2.2f,
       false,
       {Opening(), Wait({LeftArm(50)}, 0.1f), Wait({LeftShoulder(-60), LeftArm(85)}, 0.8f), Last({Rest()})}},
      {"RightParry",
       "realtime.button.move.paratadx",
       2.2f,
       false,
       {Opening(), Wait({RightArm(50)}, 0.1f), Wait({RightShoulder(-60), RightArm(85)}, 0.8f), Last({Rest()})}},
      {"PickUp",
       "realtime.button.move.pickup",
       1.2f,
       false,
       {Opening(), Wait({RightArm(12), LeftArm(12)}, MoveWait::First),
        Wait({RightShoulder(-35), LeftShoulder(-35)}, MoveWait::Second), Last({RightArm(64), LeftArm(64)})}},
      // Release opens without the rest pose: it lets go of what the arms hold from where they are.
      {"Release",
       "realtime.button.move.release",
       1.2f,
       false,
       {Wait({}, MoveWait::First), Wait({RightShoulder(-35), LeftShoulder(-35)}, MoveWait::Second),
        Wait({RightArm(0), LeftArm(0)}, kBegin), Last({Rest()})}},
      {"Ultimate",
       "realtime.button.move.special",
       2.7f,
       false,
       {Opening(), Wait({LeftArm(30), RightArm(30)}, 0.5f), Wait({LeftShoulder(65), RightShoulder(65)}, 0.5f),
        Wait({LeftArm(60), RightArm(60)}, 0.5f), Last({LeftShoulder(-30), RightShoulder(-30)})}},
  };
}

}  // namespace

const std::vector<BuiltInMove>& BuiltInMoveTable::All() {
  // Constant data, the same for every runtime context.
  static const std::vector<BuiltInMove> table = MakeTable();
  return table;
}

// A linear search, case-sensitive: "PickUp" is found, while "Pickup" and an empty id give null.
// With duplicate ids the first entry would win.
const BuiltInMove* BuiltInMoveTable::Find(std::string_view id) {
  for (const BuiltInMove& move : All())
    if (move.id == id) return &move;
  return nullptr;
}

}  // namespace quor
