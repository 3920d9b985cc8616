#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quor {

// What one setting of a move's step drives. Rest is the transport's rest pose without touching the
// LED: all four servos to 0 and both wheels stopped.
enum class MoveActuator : std::uint8_t {
  Rest,
  LeftWheel,
  RightWheel,
  RightShoulder,  // servo 1
  RightArm,       // servo 2
  LeftArm,        // servo 3
  LeftShoulder,   // servo 4
};

// Where the wait after a step comes from: none (the step is the last), a fixed time, or one of the
// move's editor delays. The two editor delays of the pick-up and release moves are skipped when they
// are not positive, so their next step follows in the same frame.
enum class MoveWait : std::uint8_t { None, Fixed, Motion, First, Second };

struct MoveSetting {
  MoveActuator actuator;
  float value = 0;  // wheel speed or servo angle in degrees; unused for Rest
};

// One step: its settings in order, then its wait.
struct MoveStep {
  std::vector<MoveSetting> settings;
  MoveWait wait = MoveWait::None;
  float seconds = 0;  // for MoveWait::Fixed
};

// The editor delays that a move's steps and duration may use.
struct MoveDelays {
  float motionDuration = 0;
  float firstDelay = 0;
  float secondDelay = 0;
};

// One built-in move: its id, the key of its display name (empty for the hidden drive moves), when it
// counts as ended, and its steps.
struct BuiltInMove {
  std::string_view id;
  std::string_view nameKey;
  float duration = 0;               // seconds, plus the motion duration when durationAddsMotion
  bool durationAddsMotion = false;  // the drive moves end their motion duration after this
  std::vector<MoveStep> steps;

  // When the move counts as ended, for these delays.
  float Duration(const MoveDelays& delays) const {
    return durationAddsMotion ? delays.motionDuration + duration : duration;
  }
};

// The seventeen built-in moves as data: the one table that every move's routine plays.
class BuiltInMoveTable {
 public:
  // The opening wait of the arm moves, and the time the drive moves' end comes after their motion.
  static constexpr float DELAY_BEGIN = 0.7f;

  // Every move, the four drive moves first.
  static const std::vector<BuiltInMove>& All();
  // The move of this id (matched exactly), or null.
  static const BuiltInMove* Find(std::string_view id);
};

}  // namespace quor
