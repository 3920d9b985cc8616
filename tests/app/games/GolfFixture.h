#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/foundation/audio/AudioSFXManager.h"
#include "app/games/BindableGamesPopupManager.h"
#include "app/games/golf/GolfBallManager.h"
#include "app/games/golf/GolfCourseData.h"
#include "app/games/golf/GolfCourses.h"
#include "app/games/golf/GolfCoursesScoreManager.h"
#include "app/games/golf/GolfDirectionalArrowController.h"
#include "app/games/golf/GolfGameManager.h"
#include "app/games/golf/GolfMainCameraManager.h"
#include "app/games/golf/GolfManager.h"
#include "app/games/golf/GolfRobot.h"
#include "app/games/golf/GolfSFXManager.h"
#include "app/games/golf/GolfStokesLeftController.h"
#include "app/games/golf/HoleTriggerController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace golf_tests {

// The golf game on the test player with the real physics layer: the ten courses, a bare test pad
// without walls far from them (x = -30), the ball with its camera pivot, aim arrow and avatar, the
// stroke counter, the course picker over ten course icons, the shell with the games popup.
class GolfRun {
 public:
  explicit GolfRun(const profile_tests::Device& device) : run(device, [this] { Build(); }) {
    run.player.FrameSeconds(0.02);
  }

  // Waits (bounded) until the ball rests: asleep, with a speed of exactly 0 (a ball put on a spawn
  // point stands still for a moment before it drops onto the floor).
  bool Settle(int frames = 1500) {
    const auto* body = ball->GetComponent<engine::Rigidbody>();
    return run.player.StepUntil([&] { return body->IsSleeping() && ball->Speed() == 0.0f && !ball->busyHitting(); },
                                frames);
  }

  // Turns the aim towards the point (x, z) of the world.
  void AimAt(float x, float z) const {
    const engine::Vector3 from = ball->GetTransform().Position();
    const float yaw = std::atan2(x - from.x, z - from.z) * engine::Mathf::Rad2Deg;
    pivot->Rotation(engine::Quaternion::Euler(0, yaw, 0));
  }

  // One stroke as the scene's shot control makes it: the put-back point is saved, then the ball is
  // hit with `power`; returns once the stroke is counted.
  void Shoot(float power) {
    ball->ThrowPower(power);
    ball->SaveLastBallPosition();
    const int before = strokes->Strokes();
    ball->BallHit();
    ASSERT_TRUE(run.player.StepUntil([&] { return strokes->Strokes() == before + 1; }, 100));
  }

  // The volume of each start of the clip `name` since the sink was cleared.
  std::vector<float> Played(const std::string& name) const {
    std::vector<float> volumes;
    for (const auto& entry : sink->Played())
      if (entry.voice.clip && entry.voice.clip->Name() == name) volumes.push_back(entry.voice.volume);
    return volumes;
  }

  // Puts the ball on the test pad, in play, as a course would.
  void OnTestPad() {
    ball->SpawnBallOnNewCourse(padSpawn->GetTransform());
    shell->ChangeGolfSection(quor::GolfSection::GOLF_COURSE);
  }

  quor::BindableGamesPopupManager* popup = nullptr;
  quor::GolfManager* shell = nullptr;
  quor::GolfGameManager* game = nullptr;
  quor::GolfBallManager* ball = nullptr;
  quor::GolfStokesLeftController* strokes = nullptr;
  quor::GolfCoursesScoreManager* picker = nullptr;
  quor::GolfDirectionalArrowController* arrow = nullptr;
  engine::Transform* pivot = nullptr;
  engine::SceneObject* padSpawn = nullptr;
  engine::RecordingAudioSink* sink = nullptr;
  std::vector<quor::GolfCourseData*> icons;
  quor::GolfCourses::Built courses;
  // Made last: its boot builds the scene into the members above.
  profile_tests::AppRun run;

 private:
  void Build() {
    courses = quor::GolfCourses::Build();
    auto& pad = quor::GolfCourses::Block(nullptr, "Test pad", {-30, -0.1f, 0}, {2, 0.2f, 2},
                                         engine::Quaternion::Identity(), {0.3f, 0.6f, 0.3f, 1}, "");
    padSpawn = &engine::CurrentWorld().CreateObject<engine::Transform>("Pad spawn", &pad.GetTransform());
    padSpawn->GetTransform().LocalPosition({0, 0.2f, 0});

    popup = &engine::CreateObject("Games popup").AddComponent<quor::BindableGamesPopupManager>();
    shell = &engine::CreateObject("Golf").AddComponent<quor::GolfManager>(
        [&](quor::GolfManager& m) { m.fields.gamePopupManager = popup; });
    // The interface sounds' source, which the golf sounds share, plays into the recording sink.
    sink = &engine::RecordingAudioSink::Install();
    auto& interfaceSounds = engine::CreateObject("Interface sounds");
    auto& source =
        interfaceSounds.AddComponent<engine::AudioSource>([](engine::AudioSource& a) { a.PlayOnAwake(false); });
    interfaceSounds.AddComponent<quor::AudioSFXManager>(
        [&](quor::AudioSFXManager& m) { m.fields.audioSource = &source; });
    engine::CreateObject("Golf sounds").AddComponent<quor::GolfSFXManager>([](quor::GolfSFXManager& m) {
      m.fields.golfBallWeakHit = engine::AudioClip::Make("weak", 0.2);
      m.fields.golfBallStrongHit = engine::AudioClip::Make("strong", 0.2);
      m.fields.golfBallTapIntoCup = engine::AudioClip::Make("cup", 0.2);
      m.fields.golfBallHitObstacle = engine::AudioClip::Make("wall", 0.1);
      m.fields.golfGameLost = engine::AudioClip::Make("lost", 0.5);
      m.fields.golfGameWon = engine::AudioClip::Make("won", 0.5);
    });
    strokes = &engine::CreateObject("Strokes").AddComponent<quor::GolfStokesLeftController>();
    auto& list = engine::CreateObject("Course list");
    for (int i = 0; i < quor::GolfCourses::kCount; ++i)
      icons.push_back(
          &engine::CurrentWorld()
               .CreateObject<engine::Transform>("Course icon", &list.GetTransform())
               .AddComponent<quor::GolfCourseData>([i](quor::GolfCourseData& d) { d.fields.levelIndex = i + 1; }));
    picker = &list.AddComponent<quor::GolfCoursesScoreManager>([&](quor::GolfCoursesScoreManager& p) {
      for (quor::GolfCourseData* icon : icons) p.fields.icons.emplace_back(icon);
    });

    auto& pivotObject = engine::CreateObject("Camera pivot");
    pivot = &pivotObject.GetTransform();
    auto& cameraObject = engine::CurrentWorld().CreateObject<engine::Transform>("Golf camera", pivot);
    cameraObject.GetTransform().LocalPosition({0, 1.2f, -2.4f});
    auto& camera = cameraObject.AddComponent<quor::GolfMainCameraManager>();
    arrow = &engine::CurrentWorld()
                 .CreateObject<engine::Transform>("Aim arrow", pivot)
                 .AddComponent<quor::GolfDirectionalArrowController>();
    auto& robot = engine::CreateObject("Avatar").AddComponent<quor::GolfRobot>();

    auto& ballObject = engine::CreateObject("Ball");
    ballObject.Tag("golfBall");
    ballObject.Layer(quor::GolfBallManager::kPlayLayer);
    ballObject.GetTransform().Position(courses.spawns[0]->GetTransform().Position() + engine::Vector3{0, 0.3f, 0});
    ballObject.AddComponent<engine::SphereCollider>(
        [](engine::SphereCollider& c) { c.Radius(quor::GolfCourses::kBallRadius); });
    ballObject.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) {
      r.Drag(1.2f);
      r.AngularDrag(1.2f);
    });
    ball = &ballObject.AddComponent<quor::GolfBallManager>([&](quor::GolfBallManager& b) {
      b.fields.golfCamera = &camera;
      b.fields.appliedForce = 8;
    });
    game = &engine::CreateObject("Golf game").AddComponent<quor::GolfGameManager>([&](quor::GolfGameManager& g) {
      g.fields.golfStokesLeftController = strokes;
      g.fields.ball = ball;
      g.fields.robot = &robot;
      g.fields.coursesScoreManager = picker;
      g.fields.courseBallSpawnPosition = courses.spawns;
    });
  }
};

}  // namespace golf_tests
