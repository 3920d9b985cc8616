#pragma once

#include <memory>
#include <vector>

#include "app/games/boxing/BoxingBotDifficulty.h"
#include "app/games/boxing/BoxingEntity.h"
#include "engine/scene/SceneObject.h"

namespace Morvane::Quor::Boxing {

// The bot fighter: it guards, throws combos, is stunned when the user parried every hit of a
// combo one-sidedly, wears one of its skins and climbs a difficulty ladder with each knock-out.
class BoxingBot : public BoxingEntity {
 public:
  struct BotFields {
    float stunnedDuration = 2;
    float speedInfiniteScaleValue = 0.1f;  // hit-rate step per knock-out past the last level
    std::vector<std::shared_ptr<const BoxingBotDifficulty>> difficultyList;  // level 0 first; at least one
    std::vector<engine::Ref<engine::SceneObject>> skins;
    std::vector<engine::Ref<engine::Animator>> animators;  // one per skin, same order
  };
  BotFields botFields;

  const std::shared_ptr<const BoxingBotDifficulty>& CurrentDifficulty() const { return currentDifficulty_; }
  void CurrentDifficulty(const std::shared_ptr<const BoxingBotDifficulty>& value) {
    SetProperty(currentDifficulty_, value, "CurrentDifficulty");
  }
  int CurrentLevel() const { return level_; }
  bool Stunned() const { return stunned_; }
  bool Playing() const { return playingRoutine_.IsRunning(); }

  // Starts the playing routine when none runs (clearing in-action first); stops it with the hit it
  // is running.
  void StartPlaying();
  void StopPlaying();
  // One parried hit of the current combo; the last one stuns the bot.
  void GotStunned();
  // Waits (`seconds` when above 0, else one guard move) and raises the guard, unless in action.
  engine::Routine SetStartingPose(float seconds);
  // The next level, or past the last one a faster bot; then fresh values.
  void IncrementDifficulty();
  // Back to level 0.
  void ResetDifficulty();
  // Draws a skin, shows it alone and takes its animator.
  void ChangeSkin();

  void CopyEditorFields(const engine::Component& source) override {
    BoxingEntity::CopyEditorFields(source);
    botFields = static_cast<const BoxingBot&>(source).botFields;
  }
  ENGINE_DESCRIBED(BoxingBot)

 protected:
  // Start-up: full health, level 0, a random skin.
  void OnStart() override;
  // The bot's hit: guard down, the swing, contact and recovery; dropped during the user's super hit.
  engine::Routine HitAction(bool right) override;

 private:
  void ApplyLevel(const BoxingBotDifficulty& level);
  engine::Routine PlayingRoutine();
  engine::Routine StunRoutine();

  // The level in play; a default level until the ladder is read.
  std::shared_ptr<const BoxingBotDifficulty> currentDifficulty_ = std::make_shared<const BoxingBotDifficulty>();
  bool stunned_ = false;
  engine::RoutineHandle playingRoutine_;
  int level_ = 0;
  int hitsLeftToParry_ = 0;
};

}  // namespace Morvane::Quor::Boxing
