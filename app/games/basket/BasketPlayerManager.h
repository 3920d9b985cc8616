#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/math/Vector3.h"

namespace quor {

// The basket avatar's place along the court and the power swing of a charged throw. The avatar
// crosses the whole court in one second while a move button is held; the power rises and falls
// between the two thresholds while charging.
class BasketPlayerManager : public Lumard::Binding::BindableComponentBase {
 public:
  struct Fields {
    float powerMaxThreshold = 1.0f;
    float powerMinThreshold = 0.0f;
    float chargeSpeed = 1.0f;  // power units per second
  };
  Fields fields;

  // Flags held by the scene's move buttons.
  bool MoveLeftButtonPressed() const { return moveLeft_; }
  void MoveLeftButtonPressed(bool pressed) { moveLeft_ = pressed; }
  bool MoveRightButtonPressed() const { return moveRight_; }
  void MoveRightButtonPressed(bool pressed) { moveRight_ = pressed; }

  // Whether the power swings; writing true takes effect only while the power is exactly 0, so a
  // charge cannot start before the previous throw's power was reset.
  bool Charging() const { return charging_; }
  void Charging(bool value);
  // The power of the throw, 0 when no charge ran since the last reset.
  float ThrowPower() const { return throwPower_; }
  void ThrowPower(float value) { SetProperty(throwPower_, value, "ThrowPower"); }

  // 0 at court end A, 1 at end B.
  float normalizedPlayerPosition() const { return position_; }  // NOLINT(readability-identifier-naming)
  // Sets the court ends the avatar moves between (world points).
  void SetCourt(engine::Vector3 a, engine::Vector3 b);

  // One frame's step of a move; nothing during a throw.
  void MoveLeft();
  void MoveRight();

  ENGINE_COPY_FIELDS(BasketPlayerManager, fields)
  ENGINE_DESCRIBED(BasketPlayerManager)

 protected:
  void OnUpdate() override;

 private:
  void Move(float delta);
  static bool ThrowUnderWay();

  bool moveLeft_ = false;
  bool moveRight_ = false;
  bool charging_ = false;
  float throwPower_ = 0;
  // The swing starts falling, so with a minimum of 0 a first charge dips one step below 0.
  bool rising_ = false;
  float position_ = 0.5f;
  engine::Vector3 a_{};
  engine::Vector3 b_{};
};

}  // namespace quor
