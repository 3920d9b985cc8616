/*
 * Tests the order of calls that the control facade enforces on a session, from tracking through
 * mirroring and recording to replay. A table-driven test brings the scene to a given stage, makes
 * one call that is not allowed there, and compares the exception and the session flags. A second
 * test walks through one complete session in the permitted order and follows the recorded action
 * until it is deleted. Both use the shared mirroring scene, which has to be started before the
 * facade is called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/robot/control/AIStatusException.h"
#include "app/robot/control/MirroringException.h"
#include "app/robot/control/RecordingException.h"
#include "app/robot/defaultactions/DefaultActions.h"
#include "engine/core/Exceptions.h"
#include "tests/app/robot/mirroring/MirroringFixture.h"

namespace mirroring_tests {
namespace {

// Where a session stands when a call is made.
enum class Stage {
  NoDriver,       // a scene without the pose object
  TrackingOff,    // the pose driver is there, tracking has not started
  Tracking,       // tracking runs
  Mirroring,      // and mirroring
  Recording,      // and recording
  RecordingOnly,  // recording goes on after mirroring was stopped
  DriverGone,     // mirroring ran when the pose object was destroyed
  NoRecorder,     // mirroring runs in a scene without the recorder
};

// The exception type a case expects, kept apart from the message so that both are checked; IsKind
// maps each value to its class.
enum class Kind { InvalidOperation, Mirroring, Recording, AIStatus };

// One row of the table: the call's name for the test output, the stage to enter first, the call
// itself, and the exception type and exact text it must raise.
struct OrderCase {
  const char* call;
  Stage stage;
  std::function<void(quor::IQuorControl&)> run;
  Kind kind;
  const char* message;
};

// GoogleTest finds this operator through the namespace of OrderCase and uses it to print the
// parameter. The stage appears as its number, counted from 0, so Tracking prints as 2.
std::ostream& operator<<(std::ostream& out, const OrderCase& c) {
  return out << c.call << " at stage " << static_cast<int>(c.stage);
}

// Uses dynamic_cast, so an exception derived from the expected class matches too.
bool IsKind(const engine::EngineException& e, Kind kind) {
  switch (kind) {
    case Kind::InvalidOperation: return dynamic_cast<const engine::InvalidOperationException*>(&e) != nullptr;
    case Kind::Mirroring: return dynamic_cast<const quor::MirroringException*>(&e) != nullptr;
    case Kind::Recording: return dynamic_cast<const quor::RecordingException*>(&e) != nullptr;
    case Kind::AIStatus: return dynamic_cast<const quor::AIStatusException*>(&e) != nullptr;
  }
  // Reached only for a value outside the enumerators, since each case returns.
  return false;
}

class FacadeOrder : public MirroringScene, public testing::WithParamInterface<OrderCase> {
 protected:
  // Builds a stage through the facade's own calls, so the steps must themselves follow the
  // permitted order. For RecordingOnly that means mirroring starts, recording starts, and only
  // then mirroring stops, because recording cannot be started without mirroring.
  void Enter(Stage stage) {
    // The second argument says whether the pose object exists, the third whether tracking is
    // started.
    Start(platform::PoseGenerator::Script("tpose"), stage != Stage::NoDriver, stage != Stage::TrackingOff);
    // These three stages are complete once the scene has started; the later ones all need
    // mirroring.
    if (stage == Stage::NoDriver || stage == Stage::TrackingOff || stage == Stage::Tracking) return;
    // Removed before mirroring starts, which shows that mirroring itself does not need the
    // recorder.
    if (stage == Stage::NoRecorder) engine::Destroy(*recorder);
    control->StartMirroring();
    Run(0.2);
    if (stage == Stage::Recording || stage == Stage::RecordingOnly) control->StartRecording();
    if (stage == Stage::RecordingOnly) control->StopMirroring();
    // Destroyed while mirroring runs and without StopMirroring, so the session flag is still set
    // when the pose object goes.
    if (stage == Stage::DriverGone) engine::Destroy(driver->GetSceneObject());
    // Lets frames pass after the last change, so the call under test meets a settled stage.
    Run(0.2);
  }
};

// Each call out of the session's order raises its typed exception with its fixed message, before
// anything changes; a later check does not run when an earlier one fails.
TEST_P(FacadeOrder, ACallOutOfTheSessionsOrderRaisesItsTypedExceptionAndChangesNothing) {
  const OrderCase& c = GetParam();
  Enter(c.stage);
  // Taken after Enter, because the expected flags differ by stage: at RecordingOnly mirroring is
  // false and recording is true.
  const bool mirroring = control->IsMirroring();
  const bool recording = control->IsRecording();
  try {
    c.run(*control);
    // Reached only when the call returns normally. The failure is not fatal, so the flags below
    // are still compared.
    ADD_FAILURE() << "expected \"" << c.message << "\"";
  } catch (const engine::EngineException& e) {
    // Compares the characters; a plain equality check on two C strings would compare their
    // addresses.
    EXPECT_STREQ(e.what(), c.message);
    EXPECT_TRUE(IsKind(e, c.kind)) << typeid(e).name();
  }
  EXPECT_EQ(control->IsMirroring(), mirroring);
  EXPECT_EQ(control->IsRecording(), recording);
}

using C = quor::IQuorControl;
// The rows also fix which check comes first when several would fail. Starting and stopping
// mirroring or recording look for the pose object first, then for tracking, then at the session.
// StopRecording without a recorder reports the missing recorder although no recording runs either.
// StopAI looks at the sessions before the pose object: at DriverGone it still complains about
// mirroring, and at Recording, where both sessions run, mirroring is named. Changing the order of
// checks in the facade therefore changes which message a caller gets, and breaks rows here.
INSTANTIATE_TEST_SUITE_P(
    EverySessionSlot, FacadeOrder,
    testing::Values(OrderCase{"StartMirroring", Stage::NoDriver, [](C& q) { q.StartMirroring(); },
                              Kind::InvalidOperation, "aIcontroller not present"},
                    OrderCase{"StartMirroring", Stage::TrackingOff, [](C& q) { q.StartMirroring(); }, Kind::Mirroring,
                              "Tried to start mirroring session when AI hasn't been started"},
                    OrderCase{"StartMirroring", Stage::Mirroring, [](C& q) { q.StartMirroring(); }, Kind::Mirroring,
                              "Tried to start mirroring session while already in progress"},
                    OrderCase{"StopMirroring", Stage::NoDriver, [](C& q) { q.StopMirroring(); }, Kind::InvalidOperation,
                              "aIcontroller not present"},
                    OrderCase{"StopMirroring", Stage::TrackingOff, [](C& q) { q.StopMirroring(); }, Kind::Mirroring,
                              "Tried to stop mirroring session when AI hasn't been started"},
                    OrderCase{"StopMirroring", Stage::Tracking, [](C& q) { q.StopMirroring(); }, Kind::Mirroring,
                              "Tried to stop mirroring session when already not in progress"},
                    OrderCase{"StartRecording", Stage::NoDriver, [](C& q) { q.StartRecording(); },
                              Kind::InvalidOperation, "aIcontroller not present"},
                    OrderCase{"StartRecording", Stage::TrackingOff, [](C& q) { q.StartRecording(); }, Kind::Recording,
                              "Tried to start recording session when AI hasn't been started"},
                    OrderCase{"StartRecording", Stage::Tracking, [](C& q) { q.StartRecording(); }, Kind::Mirroring,
                              "Tried to start recording session when mirroring session isn't in progress"},
                    OrderCase{"StartRecording", Stage::Recording, [](C& q) { q.StartRecording(); }, Kind::Recording,
                              "Tried to start recording session while already in progress"},
                    OrderCase{"StartRecording", Stage::NoRecorder, [](C& q) { q.StartRecording(); },
                              Kind::InvalidOperation, "userActionRecorder not present"},
                    OrderCase{"StopRecording", Stage::NoDriver, [](C& q) { q.StopRecording(); }, Kind::InvalidOperation,
                              "aIcontroller not present"},
                    OrderCase{"StopRecording", Stage::TrackingOff, [](C& q) { q.StopRecording(); }, Kind::Recording,
                              "Tried to stop recording session when AI hasn't been started"},
                    OrderCase{"StopRecording", Stage::Mirroring, [](C& q) { q.StopRecording(); }, Kind::Recording,
                              "Tried to stop recording session when already not in progress"},
                    OrderCase{"StopRecording", Stage::NoRecorder, [](C& q) { q.StopRecording(); },
                              Kind::InvalidOperation, "userActionRecorder not present"},
                    OrderCase{"StopAI", Stage::Mirroring, [](C& q) { q.StopAI(); }, Kind::Mirroring,
                              "Tried to stop AI model while mirroring session was in progress"},
                    OrderCase{"StopAI", Stage::Recording, [](C& q) { q.StopAI(); }, Kind::Mirroring,
                              "Tried to stop AI model while mirroring session was in progress"},
                    OrderCase{"StopAI", Stage::RecordingOnly, [](C& q) { q.StopAI(); }, Kind::Recording,
                              "Tried to stop AI model while recording session was in progress"},
                    OrderCase{"StopAI", Stage::DriverGone, [](C& q) { q.StopAI(); }, Kind::Mirroring,
                              "Tried to stop AI model while mirroring session was in progress"},
                    OrderCase{"StopAI", Stage::TrackingOff, [](C& q) { q.StopAI(); }, Kind::AIStatus,
                              "Tried to stop AI session when already not in progress"},
                    OrderCase{"StopAI", Stage::NoDriver, [](C& q) { q.StopAI(); }, Kind::InvalidOperation,
                              "aIcontroller not present"},
                    OrderCase{"IsRunning", Stage::NoDriver, [](C& q) { (void)q.IsRunning(); }, Kind::InvalidOperation,
                              "aIcontroller not present"},
                    OrderCase{"IsTracking", Stage::NoDriver, [](C& q) { (void)q.IsTracking(); }, Kind::InvalidOperation,
                              "aIcontroller not present"},
                    OrderCase{"StopAction", Stage::Tracking, [](C& q) { q.StopAction(); }, Kind::InvalidOperation,
                              "Tried to stop action when no action was playing"},
                    OrderCase{"PlayAction", Stage::Tracking, [](C& q) { q.PlayAction("dance"); },
                              Kind::InvalidOperation, "UserAction wasn't found"},
                    OrderCase{"SetUserActionName", Stage::Tracking, [](C& q) { q.SetUserActionName("1", ""); },
                              Kind::InvalidOperation, "Name of saved user action can't be null or empty string"}));

using FacadeSession = MirroringScene;

// The whole order through the facade: tracking, mirroring, a recording that outlives mirroring, the
// live action's end, then the recording named, listed, replayed with offsets, and deleted; built-in
// moves are listed unless hidden and played by id all the same.
TEST_F(FacadeSession, AWholeSessionRecordsNamesReplaysAndDeletesAnActionThroughTheFacade) {
  // The built-in moves sit on an object of their own and are handed to the controller through its
  // list below.
  auto& moves = engine::CreateObject("Moves");
  auto& forward = moves.AddComponent<quor::HiddenForwardAction>();
  auto& pickup = moves.AddComponent<quor::PickupAction>();
  Start(platform::PoseGenerator::Script("tpose"));
  controller->fields.DefaultActionsList = {engine::Ref<quor::DefaultActionBase>(&forward),
                                           engine::Ref<quor::DefaultActionBase>(&pickup)};
  // Collects the id passed with each end-of-action event, in order; the waits below count its
  // entries.
  std::vector<std::string> actionsEnded;
  auto onEnded = control->OnActionEnded().Connect([&](const std::string& which) { actionsEnded.push_back(which); });
  EXPECT_TRUE(control->IsRunning());
  // Set before recording starts, because the stored action is later expected to carry this
  // setting.
  control->MirrorMovement(true);
  EXPECT_TRUE(control->MirrorMovement());
  control->StartMirroring();
  control->StartRecording();
  EXPECT_TRUE(control->IsMirroring());
  EXPECT_TRUE(control->IsRecording());
  // Must leave enough material for what follows: 0.2 s is trimmed off and the replay skips another
  // 0.5 s.
  Run(1.5);
  control->StopMirroring();
  // The live action's end is awaited over further frames, while the recording is still running.
  ASSERT_TRUE(player.StepUntil([&] { return !actionsEnded.empty(); }, 60));
  EXPECT_EQ(actionsEnded, std::vector<std::string>{""});
  // The returned id is the handle for every later step: naming, lookup, trimming, replay and
  // deletion.
  const std::string id = control->StopRecording();
  EXPECT_FALSE(control->IsRecording());
  // Allowed only now that both mirroring and recording have ended; earlier it would raise.
  // Everything below runs with tracking stopped, so replay does not depend on it.
  control->StopAI();
  EXPECT_FALSE(control->IsRunning());

  EXPECT_TRUE(control->GetUserActions().empty());  // fresh recordings are nameless
  control->SetUserActionName(id, "wave");
  const auto listed = control->GetUserActions();
  // Stops the test here if the list is empty, since the next line indexes it.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].Id(), id);
  auto stored = control->GetUserAction(id);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->Mirrored());
  control->SetUserActionParameters(id, "wave", stored->StartTime() + 0.2f, stored->EndTime());
  // The stored action fetched earlier must keep its untrimmed duration: the new one is compared
  // with the old one less 0.2 s.
  EXPECT_NEAR(control->GetUserAction(id)->Duration(), stored->Duration() - 0.2f, 1e-5);

  const double from = Now();
  // The offsets of 0.3 s and 0.2 s shorten the replay by 0.5 s in total.
  control->PlayAction(id, 0.3f, 0.2f, false);
  EXPECT_TRUE(control->IsSimulating());
  ASSERT_TRUE(player.StepUntil([&] { return actionsEnded.size() == 2; }, 200));
  EXPECT_EQ(actionsEnded[1], id);
  // Trim and offsets add up: an action recorded at 1.5 s would play for 1.5 - 0.2 - 0.5 = 0.8 s.
  // The tolerance leaves room for whole frames.
  EXPECT_NEAR(Now() - from, stored->Duration() - 0.2 - 0.5, 0.05);
  EXPECT_FALSE(control->IsSimulating());

  const auto defaults = control->GetDefaultActions();
  // Two moves were registered, but the hidden one is left out of the list.
  ASSERT_EQ(defaults.size(), 1u);
  EXPECT_EQ(defaults[0]->Id(), "PickUp");
  // The hidden move can still be played by its id.
  control->PlayAction("forward");
  Run(0.5);
  EXPECT_EQ(robot->Status().LeftMotorSpeed(), 3);
  control->StopAction();
  // No frame runs between StopAction and these checks, so the end event and the wheel stop must
  // both happen inside the call.
  EXPECT_EQ(actionsEnded.back(), "forward");
  EXPECT_EQ(robot->Status().LeftMotorSpeed(), 0);

  control->DeleteUserAction(id);
  // After deletion a lookup by id gives an empty result rather than an exception.
  EXPECT_FALSE(control->GetUserAction(id));
  EXPECT_TRUE(control->GetUserActions().empty());
}

}  // namespace
}  // namespace mirroring_tests
