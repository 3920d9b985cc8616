#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using engine::Vector3;
using physics_tests::ContactLog;
using physics_tests::PhysicsTest;

using Lines = std::vector<std::string>;

// The journal with runs of equal lines written once with their count, as "line x3".
Lines Runs(const Lines& lines) {
  Lines out;
  size_t i = 0;
  while (i < lines.size()) {
    size_t j = i;
    while (j < lines.size() && lines[j] == lines[i]) ++j;
    out.push_back(j - i == 1 ? lines[i] : lines[i] + " x" + std::to_string(j - i));
    i = j;
  }
  return out;
}

TEST_F(PhysicsTest, ABallPassingThroughATriggerEntersStaysAtEveryStepAndExits) {
  // The trigger spans x from -0.5 to 0.5; the ball of radius 0.25 moves 0.1 a step from x = -1.5,
  // so it overlaps from x = -0.7 (after 8 steps) to x = 0.7 (after 22). A step finds the contacts
  // of the poses it starts from, so the enter comes with the 9th step and the exit with the 24th.
  auto& zone = Box("zone", {0, 0, 0}, Vector3::One(), true);
  Watch(zone);
  auto& ball = Ball("ball", {-1.5f, 0, 0}, 0.25f);
  Coast(ball, {5, 0, 0});
  player.Step(8);
  EXPECT_TRUE(journal.empty());
  player.Step();
  EXPECT_EQ(journal, (Lines{"zone.enter:ball"}));
  player.Step(20);
  EXPECT_EQ(Runs(journal), (Lines{"zone.enter:ball", "zone.stay:ball x14", "zone.exit:ball"}));
  // Triggers do not slow what passes through them.
  EXPECT_EQ(Body(ball).Velocity(), (Vector3{5, 0, 0}));
}

TEST_F(PhysicsTest, BothObjectsHearOfTheOverlapTheOneMadeFirstFirst) {
  auto& zone = Box("zone", {0, 0, 0}, Vector3::One(), true);
  auto& ball = Ball("ball", {0, 0, 0}, 0.25f);
  Watch(ball);
  Watch(zone);
  Body(ball).UseGravity(false);
  player.Step(2);
  EXPECT_EQ(journal, (Lines{"zone.enter:ball", "ball.enter:zone", "zone.stay:ball", "ball.stay:zone"}));
}

TEST_F(PhysicsTest, EntersStaysAndExitsOfOneStepComeInThatOrder) {
  // Three balls, one in each state at the second step (which sees the poses after the first).
  auto& zone = Box("zone", {0, 0, 0}, {4, 1, 1}, true);
  Watch(zone);
  auto& leaving = Ball("leaving", {2.2f, 0, 0}, 0.25f);
  auto& staying = Ball("staying", {0, 0, 0}, 0.25f);
  auto& coming = Ball("coming", {-2.3f, 0, 0}, 0.25f);
  Coast(leaving, {5, 0, 0});
  Coast(staying, {0, 0, 0});
  Coast(coming, {5, 0, 0});
  player.Step();
  journal.clear();
  player.Step();
  EXPECT_EQ(journal, (Lines{"zone.enter:coming", "zone.stay:staying", "zone.exit:leaving"}));
}

TEST_F(PhysicsTest, ABodyAsleepInsideATriggerStillStaysAtEveryStep) {
  Floor();
  auto& hole = Box("hole", {0, 0.25f, 0}, {1, 0.5f, 1}, true);
  Watch(hole);
  auto& ball = Ball("ball", {0, 0.25f, 0}, 0.25f);
  ASSERT_TRUE(player.StepUntil([&] { return Body(ball).IsSleeping(); }, 50));
  journal.clear();
  player.Step(10);
  EXPECT_EQ(Runs(journal), (Lines{"hole.stay:ball x10"}));
}

TEST_F(PhysicsTest, AKinematicTriggerMovedByCodeMeetsStaticAndOtherTriggerVolumes) {
  // The arm boxes of a robot: triggers on kinematic bodies, turned by code.
  auto makeArm = [&](const std::string& name, Vector3 at) -> engine::SceneObject& {
    auto& arm = Box(name, at, {0.2f, 1, 0.2f}, true);
    arm.AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.IsKinematic(true); });
    return arm;
  };
  auto& left = makeArm("left", {-1, 0, 0});
  auto& right = makeArm("right", {1, 0, 0});
  Box("wall", {0, 3, 0}, Vector3::One());
  Watch(left);
  player.Step(3);
  EXPECT_TRUE(journal.empty());
  right.GetTransform().Position({-0.9f, 0, 0});
  player.Step();
  EXPECT_EQ(journal, (Lines{"left.enter:right"}));
  left.GetTransform().Position({0, 2.9f, 0});
  player.Step();
  EXPECT_EQ(journal, (Lines{"left.enter:right", "left.enter:wall", "left.exit:right"}));
}

TEST_F(PhysicsTest, StaticGeometryNeverMeetsStaticGeometry) {
  auto& zone = Box("zone", {0, 0, 0}, Vector3::One(), true);
  Watch(zone);
  Box("wall", {5, 0, 0}, Vector3::One());
  player.Step();
  // Moving a collider without a Rigidbody moves static geometry: it meets no other.
  zone.GetTransform().Position({5, 0, 0});
  player.Step(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, AColliderThatLeavesPhysicsEndsItsOverlaps) {
  auto& zone = Box("zone", {0, 0, 0}, {6, 1, 1}, true);
  Watch(zone);
  auto& disabled = Ball("disabled", {-2, 0, 0}, 0.25f);
  auto& deactivated = Ball("deactivated", {0, 0, 0}, 0.25f);
  auto& destroyed = Ball("destroyed", {2, 0, 0}, 0.25f);
  for (auto* o : {&disabled, &deactivated, &destroyed}) Body(*o).UseGravity(false);
  player.Step();
  journal.clear();
  Get<engine::SphereCollider>(disabled).Enabled(false);
  deactivated.SetActive(false);
  engine::Destroy(destroyed);
  player.Step();
  EXPECT_EQ(journal, (Lines{"zone.exit:disabled", "zone.exit:deactivated", "zone.exit:(destroyed)"}));
  journal.clear();
  player.Step();
  EXPECT_TRUE(journal.empty());
  // Back in physics, the overlap begins again.
  deactivated.SetActive(true);
  player.Step();
  EXPECT_EQ(journal, (Lines{"zone.enter:deactivated"}));
}

TEST_F(PhysicsTest, HandlersMayDestroyWhatTheyTouchTheirOwnObjectIncluded) {
  // A pick-up destroys the ball that enters it; the ball's own handler destroys the ball's object;
  // a third ball's pair comes later in the same step and is destroyed by an earlier handler.
  auto& pickup = Box("pickup", {0, 0, 0}, Vector3::One(), true);
  auto& selfish = Box("selfish", {5, 0, 0}, Vector3::One(), true);
  auto& first = Ball("first", {-0.3f, 0, 0}, 0.25f);
  auto& second = Ball("second", {5, 0, 0}, 0.25f);
  auto& third = Ball("third", {0.3f, 0, 0}, 0.25f);
  for (auto* o : {&first, &second, &third}) Body(*o).UseGravity(false);
  Watch(pickup).then = [&](const std::string& event, engine::Collider* other) {
    if (event == "enter" && other && other->Name() == "first") {
      engine::Destroy(other->GetSceneObject());
      engine::Destroy(third);
    }
  };
  Watch(second).then = [&](const std::string& event, engine::Collider*) {
    if (event == "enter") engine::Destroy(second);
  };
  Watch(selfish);
  player.Step(3);
  EXPECT_EQ(journal, (Lines{"pickup.enter:first", "selfish.enter:second", "second.enter:selfish",
                            "pickup.exit:(destroyed)", "selfish.exit:(destroyed)"}));
}

TEST_F(PhysicsTest, DeactivatingAnObjectInsideAStayStopsItsCalls) {
  auto& zone = Box("zone", {0, 0, 0}, Vector3::One(), true);
  auto& ball = Ball("ball", {0, 0, 0}, 0.25f);
  Body(ball).UseGravity(false);
  Watch(ball);
  Watch(zone).then = [&](const std::string& event, engine::Collider*) {
    if (event == "stay") zone.SetActive(false);
  };
  player.Step(4);
  EXPECT_EQ(journal, (Lines{"zone.enter:ball", "ball.enter:zone", "zone.stay:ball", "ball.exit:zone"}));
}

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  class Thrower : public engine::Component, public engine::ITriggerEnterHandler {
   public:
    void OnTriggerEnter(engine::Collider&) override { throw engine::InvalidOperationException("boom"); }
  };
  testing_support::LogWatcher log;
  auto& zone = Box("zone", {0, 0, 0}, Vector3::One(), true);
  zone.AddComponent<Thrower>();
  Watch(zone);
  auto& ball = Ball("ball", {0, 0, 0}, 0.25f);
  Body(ball).UseGravity(false);
  player.Step();
  EXPECT_TRUE(log.HasError("OnTriggerEnter"));
  EXPECT_TRUE(log.HasError("boom"));
  EXPECT_EQ(journal, (Lines{"zone.enter:ball"}));
}

}  // namespace
