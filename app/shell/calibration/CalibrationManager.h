#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/values/EnumInfo.h"

namespace quor {

class IQuorControl;
class MainPageManager;

// The home page's arm calibration wizard: the user moves each arm, then each shoulder, in steps of
// 8.5 degrees until it stands straight, and the four angles become the servos' calibration offsets,
// kept in the preference store and handed to the robot-control facade after every connection.
class CalibrationManager : public Lumard::Binding::BindableComponentBase {
 public:
  enum class CalibrationStep { Starting = 0, Arms = 1, Shoulders = 2, Ended = 3 };
  enum class RobotArm { None = 0, Left = 1, Right = 2 };

  static constexpr const char* RIGHT_ARM_KEY = "rightArmOffset";
  static constexpr const char* LEFT_ARM_KEY = "leftArmOffset";
  static constexpr const char* RIGHT_SHOULDER_KEY = "rightShoulderOffset";
  static constexpr const char* LEFT_SHOULDER_KEY = "leftShoulderOffset";
  // Degrees one tap moves a servo.
  static constexpr float kStepDegrees = 8.5f;
  // Stored offsets outside this range are clamped when read, so a damaged store cannot push a servo
  // against its stops.
  static constexpr float kStoredOffsetLimit = 170.0f;

  struct Fields {
    float MinClampAngle = -170.0f;
    float MaxClampAngle = 170.0f;
    engine::Ref<BindablePopupManager> popupManager;  // shows the warning
  };
  Fields fields;
  ENGINE_COPY_FIELDS(CalibrationManager, fields)

  CalibrationStep CurrentStep() const { return currentStep_; }
  RobotArm LastInteractedArm() const { return lastInteractedArm_; }
  float LastInteractionTime() const { return lastInteractionTime_; }

  // Starts the wizard: shows the warning, then returns to the first step, which applies the stored
  // offsets. Returns at once; the rest runs once the warning has closed.
  void Setup(MainPageManager& mainPage);
  // The wizard's forward control: only while the robot is connected; on the last page it stores the
  // offsets and opens the home section.
  void GoNext();
  // The wizard's back control: one page back, or to the home section from the first page without
  // storing anything.
  void GoBack();
  // A tap on the left or right side's control: moves that arm (Arms page) or shoulder (Shoulders
  // page) by `amount` steps, within [MinClampAngle, MaxClampAngle].
  void SetLeftArmOffset(int amount);
  void SetRightArmOffset(int amount);
  // Stores the facade's four current angles as the offsets and applies them.
  void SaveCalibration();
  // Zero offsets and the rest pose with the LED off.
  void ResetPose();

  // Applies the stored offsets and puts the robot into its rest pose without touching the LED;
  // nothing before the facade is ready.
  static void SendCalibration();
  // Gives the facade the four stored offsets only (no rest pose, so a move that plays goes on);
  // nothing before the facade is ready.
  static void ApplyStoredOffsets();
  // A stored offset as the facade may take it: 0 when missing or not finite, else clamped to
  // [-kStoredOffsetLimit, kStoredOffsetLimit] (with a warning).
  static float ReadStoredOffset(const char* key);

  ENGINE_DESCRIBED(CalibrationManager)

 private:
  void SetStep(CalibrationStep step);
  void Tap(RobotArm side, int amount);
  engine::Task<void> SetupAsync(engine::Ref<MainPageManager> mainPage);
  void CurrentStep(CalibrationStep value) { SetProperty(currentStep_, value, "CurrentStep"); }
  void LastInteractedArm(RobotArm value) { SetProperty(lastInteractedArm_, value, "LastInteractedArm"); }
  void LastInteractionTime(float value) { SetProperty(lastInteractionTime_, value, "LastInteractionTime"); }

  CalibrationStep currentStep_ = CalibrationStep::Starting;
  RobotArm lastInteractedArm_ = RobotArm::None;
  float lastInteractionTime_ = 0.0f;
  engine::Ref<MainPageManager> mainPage_;
};

ENGINE_ENUM_NAMES(CalibrationManager::CalibrationStep, "Starting", "Arms", "Shoulders", "Ended")
ENGINE_ENUM_NAMES(CalibrationManager::RobotArm, "None", "Left", "Right")

}  // namespace quor
