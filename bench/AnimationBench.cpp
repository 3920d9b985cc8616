/*
 * Builds a runtime context on a manual clock, loads one asset shared by all the components of a
 * case, and creates as many of them as the benchmark argument says. The timed loop then calls
 * their update methods directly through saved pointers, without running whole frames, so setup and
 * the rest of the frame stay out of the figure. Both cases end by turning iterations and argument
 * into a time per component.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/core/Clock.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

// The animation turn of a frame: the cost of one animator stepping and posing its rig, and of one
// skeletal character advancing its tracks and posing its bones, per component, with the shipped
// avatar animator and coding character.

namespace {

// Resolved from the path this source had when compiled, so the assets must still lie beside the
// bench folder at run time.
std::filesystem::path Assets() { return std::filesystem::path(__FILE__).parent_path() / ".." / "assets"; }

void ReportPerComponent(benchmark::State& state) {
  // The rate divides the component updates by the measured time and the inversion flips it: 1,000
  // iterations over 10 components in 1 ms give 1 ms / 10,000, or 100 ns each.
  state.counters["ns_per_component"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// An avatar rig as the real-time screen has it: the animator on the root, its clip's targets below.
void AnimatorsWalking(benchmark::State& state) {
  engine::RuntimeContext context(std::make_unique<engine::ManualClock>());
  context.Logger().EchoToStderr(false);
  auto controller = engine::AnimatorController::Load(Assets() / "Animators" / "RealTimeRobot.json");
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    auto& root = engine::CreateObject("avatar" + std::to_string(i));
    auto& body = engine::CreateObject("Body");
    body.GetTransform().SetParent(&root.GetTransform());
    for (const char* part : {"Head", "LeftArm", "RightArm"})
      engine::CreateObject(part).GetTransform().SetParent(&body.GetTransform());
    auto& a = root.AddComponent<engine::Animator>([&](engine::Animator& an) { an.Controller(controller); });
    a.SetBool("Moving", true);
    a.SetFloat("Speed", 0.8f);
    animators.push_back(&a);
  }
  for (auto _ : state) {
    for (engine::Animator* a : animators) a->Update(1.0f / 60);
    // Makes the compiler treat memory as read and written here, so it cannot drop the updates as
    // unused work.
    benchmark::ClobberMemory();
  }
  ReportPerComponent(state);
}
BENCHMARK(AnimatorsWalking)->Arg(10)->Arg(200);

void SkeletonsIdling(benchmark::State& state) {
  engine::RuntimeContext context(std::make_unique<engine::ManualClock>());
  context.Logger().EchoToStderr(false);
  auto data = engine::SkeletonData::Load(Assets() / "Skeletons" / "CodingCharacter" / "CodingCharacter.json");
  std::vector<engine::AnimationState*> states;
  std::vector<engine::Skeleton*> skeletons;
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>("character" + std::to_string(i));
    auto& g = o.AddComponent<engine::SkeletonGraphic>([&](engine::SkeletonGraphic& s) { s.SkeletonDataAsset(data); });
    g.AnimationState().SetAnimation(0, "idle", true);
    states.push_back(&g.AnimationState());
    skeletons.push_back(&g.Skeleton());
  }
  for (auto _ : state) {
    for (size_t i = 0; i < states.size(); ++i) {
      // The order matters: the tracks advance first, Apply then poses the skeleton from them, and
      // the world transforms are computed from that pose.
      states[i]->Update(1.0 / 60);
      states[i]->Apply(*skeletons[i]);
      skeletons[i]->UpdateWorldTransform();
    }
    benchmark::ClobberMemory();
  }
  ReportPerComponent(state);
}
BENCHMARK(SkeletonsIdling)->Arg(4)->Arg(100);

}  // namespace
