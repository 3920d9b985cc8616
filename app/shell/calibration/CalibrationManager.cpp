/*
 * Runs the wizard that corrects the robot's arm and shoulder positions, and applies the stored
 * correction. Setup shows a warning, then opens the first page; next and back move the step, taps
 * change the live angles, and a press on the last page writes those angles to the preferences as
 * the new offsets. Stored values pass a range check before they reach the robot. Going on from the
 * first page clears the live offsets, so the angles tapped afterwards hold the whole correction;
 * returning to it applies the stored ones again.
 */
#include "app/shell/calibration/CalibrationManager.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/storage/AppFiles.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

namespace {

// The facade once it has finished its start-up, or null.
IQuorControl* ReadyControl() {
  IQuorControl* control = QuorControlManager::FindControl();
  return control && control->IsControllerReady() ? control : nullptr;
}

// The facade, or null with an error: the wizard's taps need it.
IQuorControl* Control() { return QuorControlManager::FindControlFor("CalibrationManager"); }

}  // namespace

float CalibrationManager::ReadStoredOffset(const char* key) {
  platform::IPreferenceStore* prefs = AppFiles::FindPreferences();
  if (!prefs || !prefs->HasKey(key)) return 0.0f;
  const float stored = prefs->GetFloat(key, 0.0f);
  // Must come before the clamp: NaN fails both comparisons of std::clamp and would pass through
  // unchanged, and an infinity would become the limit instead of 0.
  if (!std::isfinite(stored)) {
    engine::Log::Warning("The stored calibration offset {} is not a number; 0 is used.", key);
    return 0.0f;
  }
  const float clamped = std::clamp(stored, -kStoredOffsetLimit, kStoredOffsetLimit);
  if (clamped != stored)
    engine::Log::Warning("The stored calibration offset {} of {} is out of range; {} is used.", key, stored, clamped);
  return clamped;
}

void CalibrationManager::ApplyStoredOffsets() {
  IQuorControl* control = ReadyControl();
  if (!control) return;
  control->RightArmOffset(ReadStoredOffset(RIGHT_ARM_KEY));
  control->LeftArmOffset(ReadStoredOffset(LEFT_ARM_KEY));
  control->RightShoulderOffset(ReadStoredOffset(RIGHT_SHOULDER_KEY));
  control->LeftShoulderOffset(ReadStoredOffset(LEFT_SHOULDER_KEY));
}

void CalibrationManager::SendCalibration() {
  IQuorControl* control = ReadyControl();
  if (!control) return;
  ApplyStoredOffsets();
  control->SetRestPose(false);
}

void CalibrationManager::Setup(MainPageManager& mainPage) {
  // Does not wait for the warning to be answered; the reference is passed by value, so the
  // coroutine keeps its own copy after this call has ended.
  SetupAsync(engine::Ref<MainPageManager>(&mainPage)).Forget();
}

engine::Task<void> CalibrationManager::SetupAsync(engine::Ref<MainPageManager> mainPage) {
  if (BindablePopupManager* popup = fields.popupManager.Get()) {
    // The answer is not used: the warning only has to be read.
    co_await popup->ShowPopupAsync("popup.calibration.warning.title", "popup.calibration.warning.text", "",
                                   "popup.button.ok", "");
  }
  mainPage_ = mainPage;
  SetStep(CalibrationStep::Starting);
  LastInteractedArm(RobotArm::None);
}

void CalibrationManager::SetStep(CalibrationStep step) {
  // Taken before the setter runs, so the test below sees the page being left. Returning to the
  // arms from a later page therefore keeps the tapped angles, while coming from the first page
  // clears the offsets and resets the pose.
  const CalibrationStep previous = currentStep_;
  CurrentStep(step);
  if (step == CalibrationStep::Arms && previous == CalibrationStep::Starting) ResetPose();
  // The first page always shows the robot as the stored calibration has it, also when it was the
  // page already.
  if (step == CalibrationStep::Starting) SendCalibration();
}

void CalibrationManager::GoNext() {
  BluetoothManager* bluetooth = BluetoothManager::Instance();
  // A press without a connection is dropped, also on the last page, so nothing is stored while the
  // robot cannot follow.
  if (!bluetooth || !bluetooth->IsConnected()) return;
  // The page as it was before this press decides: the last page stores, any other moves on, so the
  // last page is shown before a further press stores.
  const CalibrationStep step = currentStep_;
  if (step != CalibrationStep::Ended) {
    // Adding 1 relies on consecutive enum values from Starting to Ended; a page inserted between
    // them joins the sequence by its position.
    SetStep(static_cast<CalibrationStep>(static_cast<int>(step) + 1));
    return;
  }
  SaveCalibration();
  if (MainPageManager* page = mainPage_.Get()) page->SetSection(MenuSections::Home);
}

// Needs no connection and never stores: stepping back to the first page makes SetStep send the
// stored offsets again, and from there a further press leads home.
void CalibrationManager::GoBack() {
  if (currentStep_ != CalibrationStep::Starting) {
    SetStep(static_cast<CalibrationStep>(static_cast<int>(currentStep_) - 1));
    return;
  }
  if (MainPageManager* page = mainPage_.Get()) page->SetSection(MenuSections::Home);
}

void CalibrationManager::ResetPose() {
  IQuorControl* control = Control();
  if (!control) return;
  control->RightArmOffset(0);
  control->LeftArmOffset(0);
  control->RightShoulderOffset(0);
  control->LeftShoulderOffset(0);
  control->SetRestPose(true);
}

void CalibrationManager::SetLeftArmOffset(int amount) { Tap(RobotArm::Left, amount); }
void CalibrationManager::SetRightArmOffset(int amount) { Tap(RobotArm::Right, amount); }

void CalibrationManager::Tap(RobotArm side, int amount) {
  // Recorded before the page is checked, so a tap counts as an interaction even where it moves
  // nothing.
  LastInteractedArm(side);
  LastInteractionTime(static_cast<float>(engine::Time::TimeSinceStart()));
  if (currentStep_ != CalibrationStep::Arms && currentStep_ != CalibrationStep::Shoulders) return;
  IQuorControl* control = Control();
  if (!control) return;
  const bool left = side == RobotArm::Left;
  const bool shoulder = currentStep_ == CalibrationStep::Shoulders;
  const float current = shoulder ? (left ? control->LeftShoulderAngle() : control->RightShoulderAngle())
                                 : (left ? control->LeftArmAngle() : control->RightArmAngle());
  // The amount counts steps: with 8.5 degrees each, 2 from 90 asks for 107 and -1 for 81.5, then
  // the limits apply.
  const float angle =
      std::clamp(current + static_cast<float>(amount) * kStepDegrees, fields.MinClampAngle, fields.MaxClampAngle);
  if (shoulder) {
    left ? control->LeftShoulderAngle(angle) : control->RightShoulderAngle(angle);
  } else {
    left ? control->LeftArmAngle(angle) : control->RightArmAngle(angle);
  }
}

void CalibrationManager::SaveCalibration() {
  IQuorControl* control = Control();
  platform::IPreferenceStore* prefs = AppFiles::FindPreferences();
  if (!control || !prefs) {
    engine::Log::Error("CalibrationManager: the calibration cannot be stored without the robot and the preferences.");
    return;
  }
  // The angle itself is stored under the offset's key, which relies on ResetPose having set the
  // live offsets to 0.
  prefs->SetFloat(RIGHT_ARM_KEY, control->RightArmAngle());
  prefs->SetFloat(LEFT_ARM_KEY, control->LeftArmAngle());
  prefs->SetFloat(RIGHT_SHOULDER_KEY, control->RightShoulderAngle());
  prefs->SetFloat(LEFT_SHOULDER_KEY, control->LeftShoulderAngle());
  // Reads the values back from the preferences, so the robot gets them limited to the stored
  // range.
  SendCalibration();
}

void CalibrationManager::Describe(engine::PropertyTableBuilder<CalibrationManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("CurrentStep", &CalibrationManager::CurrentStep);
  table.Add("LastInteractedArm", &CalibrationManager::LastInteractedArm);
  table.Add("LastInteractionTime", &CalibrationManager::LastInteractionTime);
}

}  // namespace quor
