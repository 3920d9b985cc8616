/*
 * Builds a whole boxing match in code and steps it frame by frame, so that tests can play it
 * without a real clock or speaker. Building goes from the sounds to the two fighters, then the
 * super-hit graphics, and last the match, which is handed pointers to what came before. Tests
 * adjust the public fields first, start the game through the match, and then step the player until
 * a condition holds. Results are read back from the entities, the animator states and the names of
 * the recorded clips.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/games/boxing/BoxingBot.h"
#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/BoxingPlayer.h"
#include "app/games/boxing/BoxingSceneManager.h"
#include "app/games/boxing/BoxingSoundEffectsManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace boxing_tests {

using namespace Morvane::Quor::Boxing;
using Sounds = std::vector<std::string>;

// The app's assets folder, from this file's place in the source tree.
inline std::filesystem::path Assets() {
  // Three steps up from tests/app/games lead to the root of the tree. The path is fixed at compile
  // time, so moving this header to another depth means changing the number of steps.
  return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";
}

// Two levels of the bot's ladder with fixed delays, so a match runs the same every time.
inline std::vector<std::shared_ptr<const BoxingBotDifficulty>> Ladder() {
  // Each minimum equals its maximum, so the random ranges shrink to one value: combos have two
  // hits, and the choice delay is 1 s.
  BoxingBotDifficulty first;
  first.MinConsecutiveHits = first.MaxConsecutiveHits = 2;
  first.HealthValue = 100;
  first.NormalHitDamage = 20;
  first.NormalHitSpeed = 1;
  first.NormalHitRecoveryDelay = 0.2f;
  first.ParrySpeed = 5;
  first.RandomizeConsecutiveHitsMinDelay = first.RandomizeConsecutiveHitsMaxDelay = 0.3f;
  first.MinChoiceDelay = first.MaxChoiceDelay = 1;
  // Starts as a copy, so whatever is not set below, such as the combo length and the parry speed,
  // stays as on the first level.
  BoxingBotDifficulty second = first;
  second.DoubleHanded = true;
  second.HealthValue = 120;
  second.NormalHitDamage = 25;
  second.NormalHitSpeed = 1.2f;
  second.NormalHitRecoveryDelay = -1;  // counts as 0
  // The levels are handed out as const, so a test that wants other values has to copy a level and
  // put the copy in the list.
  return {std::make_shared<const BoxingBotDifficulty>(first), std::make_shared<const BoxingBotDifficulty>(second)};
}

// The boxing scene on a device, with a fixed random seed, frames of 0.02 s, the shipped fighter
// animator (its clip table is the match's), the shipped super-hit skeletons and sounds named s0 to
// s10 recorded by the audio sink. The ready view is open; nothing moves until StartMatch.
class BoxingRun : public ::testing::Test {
 protected:
  // Build runs while `run` is being constructed, so the sink is already set in this body. Clearing
  // it drops whatever was recorded during set-up.
  BoxingRun() : run(device, [this] { Build(); }) { sink->Clear(); }

  void Build() {
    engine::Random::InitState(1234);
    // With this step 50 frames make one second, which is how the frame counts in the tests are to
    // be read.
    run.player.FrameSeconds(0.02);
    sink = &engine::RecordingAudioSink::Install();
    scene = &engine::CreateObject("Boxing scene").AddComponent<BoxingSceneManager>();
    auto& soundObject = engine::CreateObject("Boxing sounds");
    soundObject.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.PlayOnAwake(false); });
    sounds = &soundObject.AddComponent<::Quor::Games::Boxing::BoxingSoundEffectsManager>(
        [](::Quor::Games::Boxing::BoxingSoundEffectsManager& m) {
          // The bound is inclusive, giving eleven clips whose index equals the number in their
          // name; Played depends on that match.
          for (int i = 0; i <= 10; ++i)
            m.fields.SoundEffects.push_back(engine::AudioClip::Make("s" + std::to_string(i), 0.05));
        });
    auto& userObject = engine::CreateObject("User");
    auto& userAnimator = Fighter(userObject);
    user = &userObject.AddComponent<BoxingPlayer>([&](BoxingPlayer& p) {
      p.fields.animator = &userAnimator;
      p.fields.normalHitSpeed = 2;
      p.fields.superHitSpeed = 1;
      p.fields.parrySpeed = 10;
      p.fields.parryDuration = 0.5f;
      p.fields.normalHitRecoveryDelay = 0.1f;
      p.fields.parryRecoveryDelay = 0.1f;
      p.fields.superHitRecoveryDelay = 0.1f;
      p.fields.superHitDamage = 40;
      p.fields.normalHitDamage = 10;
    });
    auto& botObject = engine::CreateObject("Bot");
    std::vector<engine::Ref<engine::SceneObject>> skins;
    std::vector<engine::Ref<engine::Animator>> animators;
    // Both lists are filled in the same pass, so one index means the same child in `skins` and in
    // `animators`.
    for (const char* name : {"Red", "Blue"}) {
      auto& skin = engine::CreateObject(name);
      skin.GetTransform().SetParent(&botObject.GetTransform());
      animators.emplace_back(&Fighter(skin));
      skins.emplace_back(&skin);
    }
    // Health, hit damage and hit speed are not set here, because they come from the ladder's
    // current level.
    bot = &botObject.AddComponent<BoxingBot>([&](BoxingBot& b) {
      b.fields.bot = true;
      b.fields.parryDuration = 0.5f;
      b.botFields.stunnedDuration = 1;
      b.botFields.speedInfiniteScaleValue = 0.5f;
      b.botFields.difficultyList = Ladder();
      b.botFields.skins = skins;
      b.botFields.animators = animators;
    });
    // Walks over the addresses of the four members, so that the loop can both fill each pointer
    // and tell from its address which asset it needs.
    for (auto** graphic : {&leftButton, &rightButton, &leftParticles, &rightParticles}) {
      const bool isButton = graphic == &leftButton || graphic == &rightButton;
      auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(isButton ? "button" : "particles");
      *graphic = &o.AddComponent<engine::SkeletonGraphic>();
      const char* asset = isButton ? "SuperHitButton" : "SuperHitParticles";
      EXPECT_TRUE((*graphic)->LoadSkeleton(Assets() / "Skeletons" / asset / (std::string(asset) + ".json")));
    }
    // Has to come after the fighters and the graphics: the pointers are read while this callback
    // runs, and would still be null earlier.
    match = &engine::CreateObject("Boxing match").AddComponent<BoxingGameManager>([&](BoxingGameManager& m) {
      m.fields.humanPlayer = user;
      m.fields.bot = bot;
      m.fields.leftSuperHitButton = leftButton;
      m.fields.rightSuperHitButton = rightButton;
      m.fields.leftSuperHitParticles = leftParticles;
      m.fields.rightSuperHitParticles = rightParticles;
      // A full match is 60 s and a knock-out gives 10 s back, so a knock-out within the first 10 s
      // reaches the cap of a full match.
      m.fields.matchDurationInSeconds = 60;
      m.fields.timeGainedOnKOInSeconds = 10;
      m.fields.countdown = 1;
      m.fields.TransitionToCountdownDelayInMs = 100;
      m.fields.TransitionToPlayingDelayInMs = 100;
      m.fields.secondsForSuperHit = 2;
      auto clips = userAnimator.AnimationClips();
      m.fields.animations.assign(clips.begin(), clips.end());
    });
  }

  // An animator with the shipped fighter controller on `o`.
  static engine::Animator& Fighter(engine::SceneObject& o) {
    auto& a = o.AddComponent<engine::Animator>();
    // A fatal assertion needs a function returning void, so a failed load is noted here and the
    // animator is returned anyway.
    EXPECT_TRUE(a.LoadController(Assets() / "Animators" / "BoxingFighter.json"));
    return a;
  }

  engine::TestPlayer& Player() { return run.player; }
  BoxingSceneStatus Status() const { return scene->CurrentBoxingSceneStatus(); }
  // Starts a game and steps until it plays (watchdog: 10 s of frames).
  void StartAndPlay() {
    // A failed assertion in here leaves this helper, not the test that called it.
    match->StartMatch();
    ASSERT_TRUE(Player().StepUntil([&] { return Status() == BoxingSceneStatus::Playing; }, 500));
  }
  // Steps until `pred` holds, at most `seconds` of frames.
  bool StepUntil(const std::function<bool()>& pred, double seconds) {
    // The cast cuts off fractions, and the extra frame makes up for that: 1 s becomes 51 frames,
    // and 0 s still allows one.
    return Player().StepUntil(pred, static_cast<int>(seconds / 0.02) + 1);
  }
  // Whether the sound `index` was played since the sink was cleared.
  bool Played(int index) const {
    // Compares whole names, so that s1 is not found in s10.
    for (const std::string& name : sink->ClipNames())
      if (name == "s" + std::to_string(index)) return true;
    return false;
  }
  std::string State(const BoxingEntity& fighter) const {
    return fighter.fields.animator->GetCurrentAnimatorStateInfo(0).name;
  }

  // Declared before `run`, which is constructed with it and is destroyed first.
  profile_tests::Device device;
  engine::RecordingAudioSink* sink = nullptr;
  BoxingSceneManager* scene = nullptr;
  ::Quor::Games::Boxing::BoxingSoundEffectsManager* sounds = nullptr;
  BoxingPlayer* user = nullptr;
  BoxingBot* bot = nullptr;
  BoxingGameManager* match = nullptr;
  engine::SkeletonGraphic* leftButton = nullptr;
  engine::SkeletonGraphic* rightButton = nullptr;
  engine::SkeletonGraphic* leftParticles = nullptr;
  engine::SkeletonGraphic* rightParticles = nullptr;
  // Has to stay below the scene pointers. Members are initialised in order of declaration, so if
  // it stood above them, their nullptr initialisers would wipe out what Build had stored.
  profile_tests::AppRun run;
  testing_support::LogWatcher log;
};

}  // namespace boxing_tests
