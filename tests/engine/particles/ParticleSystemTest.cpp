#include <gtest/gtest.h>

#include <cmath>

#include "../render/RenderFixture.h"
#include "../render3d/GoldenScene.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "support/LogWatcher.h"

using namespace engine;

namespace {

// Frames of 0.1 s on a small screen, with a particle system that does not play by itself.
class ParticleSystemTest : public render_test::RenderFixture {
 protected:
  ParticleSystemTest() : RenderFixture(80, 60) {
    player_.FrameSeconds(0.1);
    auto& object = CurrentWorld().CreateObject("sparks");
    system_ = &object.AddComponent<ParticleSystem>([](ParticleSystem& p) {
      p.PlayOnAwake(false);
      p.Looping(false);
      p.Duration(1);
      p.StartLifetime(0.55f);
      p.EmissionRate(10);
      p.BurstCount(5);
      p.StartSpeed(2);
      p.ShapeRadius(0);
      p.ShapeAngle(0);
    });
  }

  ParticleSystem* system_;
};

TEST_F(ParticleSystemTest, PlayEmitsTheBurstThenTheRateUntilTheCycleEndsAndStopsWhenTheLastDies) {
  player_.Step();
  EXPECT_EQ(system_->particleCount(), 0);
  EXPECT_FALSE(system_->isPlaying());
  system_->Play();
  EXPECT_TRUE(system_->isPlaying());
  player_.Step();
  // The burst and one tenth of a second at 10 a second.
  EXPECT_EQ(system_->particleCount(), 6);
  // Each lives 0.55 s: after 0.5 s more the first six are still there, with five more.
  player_.Step(5);
  EXPECT_EQ(system_->particleCount(), 11);
  player_.Step();
  EXPECT_EQ(system_->particleCount(), 6) << "the burst and the first emitted died";
  // The cycle of 1 s emits ten besides the burst, the last in the tenth frame; the system plays
  // until that one has lived its 0.55 s.
  player_.Step(4);
  EXPECT_EQ(system_->particleCount(), 5);
  player_.Step(4);
  EXPECT_EQ(system_->particleCount(), 1);
  EXPECT_TRUE(system_->isPlaying());
  player_.Step();
  EXPECT_EQ(system_->particleCount(), 0);
  EXPECT_FALSE(system_->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesFlyAlongTheEmitterAndFallWithGravity) {
  system_->GetTransform().LocalPosition({1, 2, 3});
  system_->GetTransform().LocalEulerAngles({0, 90, 0});  // forward is +x
  system_->GravityModifier(1);
  system_->Emit(1);
  EXPECT_EQ(system_->Particles()[0].position, Vector3(1, 2, 3));
  player_.Step();
  const auto& p = system_->Particles()[0];
  EXPECT_NEAR(p.position.x, 1.2f, 1e-5f);
  EXPECT_NEAR(p.velocity.y, -0.981f, 1e-5f);
  EXPECT_LT(p.position.y, 2);
  EXPECT_NEAR(p.position.z, 3, 1e-5f);
  // Moving the emitter leaves emitted particles on their way.
  Vector3 next = p.position + (p.velocity + Vector3{0, -0.981f, 0}) * 0.1f;
  system_->GetTransform().LocalPosition({9, 9, 9});
  player_.Step();
  EXPECT_LT(Vector3::Distance(system_->Particles()[0].position, next), 1e-4f);
}

TEST_F(ParticleSystemTest, StopEndsTheEmissionAndClearOrDisablingRemovesTheParticles) {
  system_->Looping(true);
  system_->Play();
  player_.Step(3);
  int count = system_->particleCount();
  system_->Stop();
  EXPECT_FALSE(system_->isPlaying());
  player_.Step();
  EXPECT_EQ(system_->particleCount(), count) << "nothing new, nobody dead yet";
  system_->Play();
  player_.Step();
  EXPECT_GT(system_->particleCount(), count);
  system_->Stop(true);
  EXPECT_EQ(system_->particleCount(), 0);
  system_->Play();
  player_.Step();
  system_->GetSceneObject().SetActive(false);
  EXPECT_EQ(system_->particleCount(), 0);
  EXPECT_FALSE(system_->isPlaying());
  // Enabled again, a system that plays on awake starts by itself.
  system_->PlayOnAwake(true);
  system_->GetSceneObject().SetActive(true);
  EXPECT_TRUE(system_->isPlaying());
}

TEST_F(ParticleSystemTest, TheLimitCapsTheCountAndTimeScaleZeroHoldsEverything) {
  system_->MaxParticles(7);
  system_->EmissionRate(1000);
  system_->Play();
  player_.Step();
  EXPECT_EQ(system_->particleCount(), 7);
  Vector3 at = system_->Particles()[0].position;
  Time::TimeScale(0);
  player_.Step(10);
  EXPECT_EQ(system_->Particles()[0].position, at);
  EXPECT_EQ(system_->particleCount(), 7);
}

TEST_F(ParticleSystemTest, TheSameSeedRepeatsTheSameParticles) {
  auto run = [&](std::uint32_t seed) {
    system_->Stop(true);
    system_->ShapeRadius(2);
    system_->ShapeAngle(40);
    system_->RandomSeed(seed);
    system_->Emit(20);
    std::vector<Vector3> out;
    for (const auto& p : system_->Particles()) {
      out.push_back(p.position);
      // Every direction lies within the cone around forward (+z), every start within the disc.
      EXPECT_GE(p.velocity.z / p.velocity.Magnitude(), std::cos(40 * Mathf::Deg2Rad) - 1e-5f);
      EXPECT_LE(std::hypot(p.position.x, p.position.y), 2 + 1e-5f);
    }
    return out;
  };
  auto first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
}

TEST_F(ParticleSystemTest, RefusesSettingsOutOfRange) {
  testing_support::LogWatcher log;
  system_->Duration(0);
  system_->StartLifetime(-1);
  system_->ShapeAngle(181);
  system_->EmissionRate(NAN);
  system_->MaxParticles(-2);
  EXPECT_EQ(system_->Duration(), 1);
  EXPECT_EQ(system_->StartLifetime(), 0.55f);
  EXPECT_EQ(system_->ShapeAngle(), 0);
  EXPECT_EQ(system_->EmissionRate(), 10);
  EXPECT_EQ(system_->MaxParticles(), 1000);
  EXPECT_TRUE(log.HasWarning("Particle system \"sparks\" refused the duration 0."));
  EXPECT_EQ(log.Count(LogLevel::Warning), 5);
}

TEST_F(ParticleSystemTest, ParticlesAreDrawnAsSpritesThatNearerSurfacesHide) {
  auto& camera = render3d_test::AddCamera("camera", {0, 0, -10}, {0, 0, 0});
  camera.Orthographic(true);
  camera.OrthographicSize(3);
  camera.BackgroundColor(Color::Black());
  system_->StartSpeed(0);
  system_->StartSize(2);
  system_->StartColor(Color::Red());
  system_->EndColor(Color(1, 0, 0, 0));
  // One particle left of the centre in the open, one right of it behind a wall.
  system_->GetTransform().LocalPosition({-2, 0, 0});
  system_->Emit(1);
  system_->GetTransform().LocalPosition({2, 0, 0});
  system_->Emit(1);
  render3d_test::AddMesh("wall", MeshPrimitives::Box({2, 6, 0.1f}), {2, 0, -1}, Color::Blue());
  SceneRenderer::Get().AmbientLight(Color::White());
  player_.Step();
  // Screen: 80 x 60 pixels over 8 x 6 units; the left particle's centre is at column 20.
  Color seen = renderer_->Output().GetPixel(20, 30);
  EXPECT_GT(seen.r, 0.5f);
  EXPECT_EQ(seen.b, 0);
  EXPECT_EQ(renderer_->Output().GetPixel(60, 30), Color::Blue());
  // The particles fade out over their life, and the screen follows.
  float start = seen.r;
  player_.Step(3);
  EXPECT_LT(renderer_->Output().GetPixel(20, 30).r, start);
}

}  // namespace
