#pragma once

#include "engine/math/Vector3.h"

namespace quor {

// The four servo channels in the tracker's sides: the yaw and pitch of each arm, in degrees.
struct ArmChannels {
  float leftYaw = 0, leftPitch = 0, rightPitch = 0, rightYaw = 0;
};

// The angles of one arm as the robot's servos take them: the pitch, and the yaw scaled toward 0 as
// the pitch grows, in degrees. Shared by live mirroring and replay, so that a replayed action moves
// the robot exactly as the live session did.
class ArmAngles {
 public:
  float pitch = 0;
  float yaw = 0;

  // A direction of unit length, or the zero vector when the difference is 1e-5 long or less.
  static engine::Vector3 Normalized(engine::Vector3 v);
  // The angles of an arm pointing along `direction` (unit length or zero): the rotation that looks
  // along it with the world up, each angle brought into -180..180 and clamped to -170..170, and the
  // yaw scaled by 1 - min(|pitch| / 80, 1).
  static ArmAngles Of(engine::Vector3 direction);
};

}  // namespace quor
