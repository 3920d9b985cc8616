/*
 * Runs the coding screen's controller over six sliding zones and a simulated robot, and checks how
 * the zones move, how a change of scene stops the program and the action, and how a group of
 * routines is awaited. The fixture makes two rects that mark the ends of the slide, then the zones
 * that move between them, then the controller that is handed the zones. Tests step the player to
 * let time pass, so the expected positions follow from the delays and the duration set here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/coding/kit/UIAnimator.h"
#include "app/coding/kit/WaitAll.h"
#include "app/coding/screen/CodingController.h"
#include "engine/async/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/coding/RunnerFixture.h"

namespace coding_tests {
namespace {

// The controller over six zones, each sliding between x = 0 (in) and x = -500 (out) over 10 s,
// long enough that no test here reaches the scene load at the end of a change.
class CodingControllerTest : public Runner {
 protected:
  CodingControllerTest() {
    engine::ConstructionScope scope;
    auto& canvas = engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    placeIn = &engine::CreateRect("in", &canvas.GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    placeOut = &engine::CreateRect("out", &canvas.GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {-500, 0}, {100, 100}});
    for (std::size_t i = 0; i < zones.size(); ++i) {
      auto& zone = engine::CreateRect("zone", &canvas.GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}})
                       .GetSceneObject();
      groups[i] = &zone.AddComponent<engine::CanvasGroup>();
      zones[i] = &zone.AddComponent<quor::UIAnimator>([this, i](quor::UIAnimator& a) {
        a.fields.transformIn = placeIn;
        a.fields.transformOut = placeOut;
        // The delays run from 0.1 s for zone 0 to 0.6 s for zone 5, so a single moment can find
        // one zone moving and another still waiting.
        a.fields.delay = 0.1f * static_cast<float>(i + 1);
        a.fields.duration = 10;
      });
    }
    background = &canvas.AddComponent<engine::CanvasGroup>();
    controller =
        &engine::CreateObject("controller").AddComponent<quor::CodingController>([this](quor::CodingController& c) {
          c.controllerFields.currentBackground = background;
          c.fields = {zones[0], zones[1], zones[2], zones[3], zones[4], zones[5]};
        });
  }
  float X(int zone) const {
    return zones[static_cast<std::size_t>(zone)]->GetSceneObject().GetRectTransform()->AnchoredPosition().x;
  }
  float Alpha(int zone) const { return groups[static_cast<std::size_t>(zone)]->Alpha(); }
  // Counts exact matches of the logged text, so a repeated call shows up as 2.
  long Count(const std::string& call) const {
    auto calls = control->Calls();
    return std::count(calls.begin(), calls.end(), call);
  }

  engine::RectTransform* placeIn = nullptr;
  engine::RectTransform* placeOut = nullptr;
  std::array<quor::UIAnimator*, 6> zones{};
  std::array<engine::CanvasGroup*, 6> groups{};
  engine::CanvasGroup* background = nullptr;
  quor::CodingController* controller = nullptr;
};

TEST_F(CodingControllerTest, TheZonesJumpOutAtTheStartThenSlideInEachAfterItsOwnDelay) {
  player.Step();
  for (int i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(X(i), -500) << "zone " << i;
    EXPECT_FLOAT_EQ(Alpha(i), 0) << "zone " << i;
  }
  // 0.15 s lies after zone 0's delay of 0.1 s and well before zone 5's of 0.6 s.
  player.StepSeconds(0.15f);
  EXPECT_GT(X(0), -500) << "the first zone is on its way in";
  EXPECT_FLOAT_EQ(X(5), -500) << "the last zone still waits for its delay";
  EXPECT_TRUE(zones[0]->IsBusy());
}

TEST_F(CodingControllerTest, AChangeOfSceneStopsTheProgramAndTheActionRestsTheRobotAndASecondTapIsIgnored) {
  player.Step();
  auto columns =
      std::vector<std::shared_ptr<quor::ColumnData>>{StartColumn(), Column({Move(quor::MovementType::FORWARD, 5.0f)})};
  run = runner->PlayProgramAsync(columns, false);
  // The robot must be driving first. Otherwise a wheel speed of 0 at the end could come from a
  // program that had not yet begun.
  ASSERT_TRUE(player.StepUntil([&] { return sim->State().leftWheel != 0; }, 100)) << "the program never drove";
  control->PlayAction("RightHook");
  // Forgets the calls made so far, so the counts below cover only what the change of scene causes.
  control->calls.clear();
  // The checks up to the second tap run without a step in between, so the action has to end and
  // the robot has to rest within this call. The program itself may take further steps to finish.
  controller->ChangeScene(0);
  EXPECT_TRUE(controller->IsBusy());
  EXPECT_EQ(Count("Ended RightHook"), 1);
  EXPECT_EQ(Count("Rest"), 1);
  controller->ChangeScene(0);
  EXPECT_EQ(Count("Rest"), 1) << "the second tap is ignored";
  ASSERT_TRUE(player.StepUntil([&] { return run.IsCompleted(); }, 400)) << "the program was not stopped";
  player.StepSeconds(kSettle);
  EXPECT_EQ(sim->State().leftWheel, 0) << "the robot stops as the screen is left";
  EXPECT_EQ(sim->State().rightWheel, 0);
}

TEST_F(CodingControllerTest, AZoneAskedInWhileItSlidesOutEndsOut) {
  player.Step();
  // The last zone needs 0.6 s of delay and 10 s of sliding, 10.6 s in all.
  player.StepSeconds(12);  // every zone is in
  EXPECT_FLOAT_EQ(X(0), 0);
  zones[0]->StartRoutine(zones[0]->AnimateOut(false, false));
  player.Step(3);
  // Three steps into the slide out, this request meets a zone that is still moving.
  zones[0]->StartRoutine(zones[0]->AnimateIn(false, true));
  EXPECT_LT(X(0), 0) << "the request in was dropped";
  // 11 s is more than zone 0's delay and slide together, 10.1 s, so the slide out has surely
  // ended.
  player.StepSeconds(11);
  EXPECT_FLOAT_EQ(X(0), -500);
  EXPECT_FLOAT_EQ(Alpha(0), 0);
  EXPECT_TRUE(groups[0]->BlocksRaycasts()) << "taps come back after a move";
}

// The id is added after the wait, so the list holds the routines in the order in which they end.
// Only the pointer is kept in the coroutine, so the list must outlive it.
engine::Routine Wait(float seconds, std::vector<int>* ended, int id) {
  co_await engine::WaitForSeconds(seconds);
  ended->push_back(id);
}

// The longest wait, 0.8 s, stands at index 2 and the last in the list takes 0.6 s. At 0.7 s a
// waiter that watched only the last routine would already be done, while this one must still hold
// with seven of the eight ended.
engine::Routine WaitForAll(engine::Component* owner, std::vector<int>* ended, bool* done) {
  std::vector<engine::Routine> routines;
  const std::array<float, 8> lengths{0.3f, 0.1f, 0.8f, 0.2f, 0.5f, 0.05f, 0.4f, 0.6f};
  for (std::size_t i = 0; i < lengths.size(); ++i) routines.push_back(Wait(lengths[i], ended, static_cast<int>(i)));
  // A local of the coroutine lives in its frame, so the group stays alive while the coroutine is
  // suspended on it.
  quor::WaitAll all(*owner, std::move(routines));
  co_await all;
  *done = true;
}

engine::Routine WaitForNone(engine::Component* owner, bool* done) {
  quor::WaitAll all(*owner, {});
  co_await all;
  *done = true;
}

TEST_F(CodingControllerTest, AWaitForAllHoldsItsWaiterUntilTheLongestRoutineHasEnded) {
  player.Step();
  std::vector<int> ended;
  bool done = false;
  controller->StartRoutine(WaitForAll(controller, &ended, &done));
  player.StepSeconds(0.7f);
  EXPECT_FALSE(done);
  EXPECT_EQ(ended.size(), 7u);
  ASSERT_TRUE(player.StepUntil([&] { return done; }, 100));
  EXPECT_EQ(ended.back(), 2) << "the longest routine ended last";
  bool none = false;
  // The flag is read without a step: the routine has to run at once, and a wait for an empty list
  // must not suspend it.
  controller->StartRoutine(WaitForNone(controller, &none));
  EXPECT_TRUE(none) << "a wait for no routines is done at once";
}

}  // namespace
}  // namespace coding_tests
