/*
 * Gives each entry of the move table its own default-constructible component type by passing the
 * entry's id to a base constructor. The ids must match the table exactly, or construction throws.
 * The base follows the waits an entry uses: the drive moves wait for the motion duration, PickUp
 * and Release use the two editor delays, and the others have fixed waits only.
 */
#pragma once

#include "app/robot/defaultactions/DefaultActionBase.h"
#include "app/robot/defaultactions/DelayedArmAction.h"
#include "app/robot/defaultactions/HiddenDriveAction.h"

// The seventeen built-in moves. Each is a thin class that names its entry of the built-in move table
// (BuiltInMoveTable.cpp), where its steps, name key and duration are; the scene places them.
namespace quor {

class HiddenForwardAction final : public HiddenDriveAction {
 public:
  HiddenForwardAction() : HiddenDriveAction("forward", 2) {}
};

// The table id is "backward", without the s of the class name.
class HiddenBackwardsAction final : public HiddenDriveAction {
 public:
  HiddenBackwardsAction() : HiddenDriveAction("backward", 2) {}
};

// Turns by running the wheels against each other, left at -3 and right at 3.
class HiddenLeftAction final : public HiddenDriveAction {
 public:
  HiddenLeftAction() : HiddenDriveAction("left", 1) {}
};

class HiddenRightAction final : public HiddenDriveAction {
 public:
  HiddenRightAction() : HiddenDriveAction("right", 1) {}
};

class LeftBasketAction final : public DefaultActionBase {
 public:
  LeftBasketAction() : DefaultActionBase("LeftBasket") {}
};

class RightBasketAction final : public DefaultActionBase {
 public:
  RightBasketAction() : DefaultActionBase("RightBasket") {}
};

class LeftGolfAction final : public DefaultActionBase {
 public:
  LeftGolfAction() : DefaultActionBase("LeftGolf") {}
};

class RightGolfAction final : public DefaultActionBase {
 public:
  RightGolfAction() : DefaultActionBase("RightGolf") {}
};

// Returns to the rest pose at 0.7 + 0.2 + 0.8 = 1.7 s and counts as ended at 2.4 s.
class LeftHookAction final : public DefaultActionBase {
 public:
  LeftHookAction() : DefaultActionBase("LeftHook") {}
};

class RightHookAction final : public DefaultActionBase {
 public:
  RightHookAction() : DefaultActionBase("RightHook") {}
};

class LeftMastAction final : public DefaultActionBase {
 public:
  LeftMastAction() : DefaultActionBase("LeftMast") {}
};

class RightMastAction final : public DefaultActionBase {
 public:
  RightMastAction() : DefaultActionBase("RightMast") {}
};

class LeftParryAction final : public DefaultActionBase {
 public:
  LeftParryAction() : DefaultActionBase("LeftParry") {}
};

class RightParryAction final : public DefaultActionBase {
 public:
  RightParryAction() : DefaultActionBase("RightParry") {}
};

// Ends with both arms at 64 rather than at rest, so the pose is held until something else moves
// them.
class PickupAction final : public DelayedArmAction {
 public:
  PickupAction() : DelayedArmAction("PickUp") {}
};

class ReleaseAction final : public DelayedArmAction {
 public:
  ReleaseAction() : DelayedArmAction("Release") {}
};

// Sends its last setting at 0.7 + 3 × 0.5 = 2.2 s and leaves the arms at 60 and the shoulders at
// -30.
class UltimateAction final : public DefaultActionBase {
 public:
  UltimateAction() : DefaultActionBase("Ultimate") {}
};

}  // namespace quor
