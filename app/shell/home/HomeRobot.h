#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace quor {

// The animated robot of the home page: it scales itself to the screen's shape, reacts to a tap and,
// in the states above 2, stretches now and then.
class HomeRobot : public engine::Component, public engine::IPointerClickHandler {
 public:
  struct Fields {
    float minAspect = 1.3333334f;  // width / height at which minScale applies
    float maxAspect = 2.1641026f;  // ... and maxScale
    float minScale = 1.4f;
    float maxScale = 1.0f;
    bool unclampedScale = false;             // extrapolate beyond the two ratios
    engine::Vector2 stretchTimeRange{2, 5};  // seconds between two stretches, both ends possible
  };
  Fields fields;
  ENGINE_COPY_FIELDS(HomeRobot, fields)

  // Seconds a trigger stays set before it is reset.
  static constexpr float kTriggerResetSeconds = 0.25f;
  // Seconds from a stretching state's start to its first stretch.
  static constexpr float kFirstStretchSeconds = 0.5f;

  // The avatar's state: the animator's "Status" and a "Transition"; above 2 it stretches now and then
  // (one stretching routine at a time), otherwise its routines stop.
  void SetStatus(int status);
  // Plays the stretch once.
  void Stretch() { SetTrigger("Stretch"); }
  // Fires an animator trigger and resets it 0.25 s later (not after the avatar's destruction).
  void SetTrigger(std::string name);
  // The avatar's scale for the screen's width over height.
  void UpdateAspectScale();
  // The scale UpdateAspectScale gives for this ratio.
  float ScaleForAspect(float aspect) const;

  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void OnCreate() override;
  void OnStart() override { UpdateAspectScale(); }
  void OnDestroy() override { destroyed_ = true; }

 private:
  engine::Routine Stretching();
  static engine::Task<void> ResetTriggerLater(engine::Ref<HomeRobot> self, std::string name);

  engine::Ref<engine::Animator> animator_;
  engine::RoutineHandle stretching_;
  bool destroyed_ = false;
};

}  // namespace quor
