#pragma once

#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

// What a layer of an animator plays now.
struct AnimatorStateInfo {
  std::string name;          // empty when the animator has no controller
  float normalizedTime = 0;  // 0 at the start, 1 at the end of one play; beyond 1 for later loops
  float length = 0;          // of the state's clip, in seconds
  float speed = 1;           // the state's speed with its speed parameter
  bool loop = false;

  bool IsName(std::string_view stateName) const { return name == stateName; }
};

// A data-driven state machine on a scene object: the controller (an animator file of the app's
// assets) gives parameters, states and transitions; code sets parameters by name and the animator
// moves between states and poses the object's transforms with the current states' clips. It
// advances once a frame in the animation turn (after the routines of phase 5, before the late
// updates; see FrameLoop) by the frame's scaled delta times `speed`.
//
// Per layer and step: first a transition whose conditions hold and that has no exit time is taken
// (transitions from any state before the current state's own, each list in file order; at most one
// such a step); then the state's time advances, and an exit-time transition whose point is reached
// on the way is taken at that point, the rest of the step's time going on in the new state. A
// taken transition uses up the triggers it reads; other set triggers stay set until a transition
// reads them or they are reset. At speed 0 the machine stands still: no time passes and no
// transition is taken, and parameters set meanwhile act when it runs again.
//
// An animator without a controller (none set, or a file that could not be read) does nothing; the
// reason is in the log, once.
class Animator : public Component, public IFrameAnimated {
 public:
  // Play's default normalized time: start from the beginning unless the state already plays.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  const std::shared_ptr<const AnimatorController>& Controller() const { return fields.controller; }
  // Sets the controller; parameters go back to their defaults and every layer to its default state.
  void Controller(std::shared_ptr<const AnimatorController> controller);
  // Reads an animator file and uses it; a file that cannot be read logs an error naming the file and
  // the fault, leaves the animator without a controller and returns false.
  bool LoadController(const std::filesystem::path& path);

  // Parameters by name. Setting an unknown parameter or one of another type logs a warning (once per
  // name) and changes nothing; getting one reads 0 / false.
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  // Moves the float towards `value` as a critically damped spring that takes about `dampTime`
  // seconds, by one step of `deltaTime`; called every frame it smooths a jumpy input.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;

  // Switches `layer` (-1: the first layer that has the state) to the state at once. With the default
  // normalized time it starts from the beginning unless that state already plays (then it goes on);
  // any other value starts it there. An unknown state or layer logs a warning and the current
  // state keeps playing.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);

  // The speed multiplier of the whole machine; 0 pauses it, and it keeps the last value set. A
  // non-finite speed is refused with a warning.
  // NOLINTBEGIN(readability-identifier-naming): the properties keep the names the system gives them.
  float speed() const { return speed_; }
  void speed(float value);
  // NOLINTEND(readability-identifier-naming)

  int LayerCount() const;
  // The state `layer` plays now (an empty record for a layer that does not exist).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The controller's clips, by index (empty without a controller).
  std::span<const AnimationClip> AnimationClips() const;

  // Advances the machine by `deltaTime` seconds (times speed) and poses the object; the frame calls
  // it in the animation turn, and code may call it to step an animator by hand.
  void Update(float deltaTime);

  struct Fields {
    std::shared_ptr<const AnimatorController> controller;
  };
  ENGINE_COPY_FIELDS(Animator, fields)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void AnimationStep(double deltaTime) override { Advance(deltaTime); }

  Fields fields;

 private:
  struct LayerState {
    int state = 0;
    double normalizedTime = 0;
  };
  struct ParameterValue {
    float value = 0;
    float velocity = 0;  // of the damped SetFloat
  };

  void Advance(double deltaTime);
  // Makes the run-time state match the controller when it changed (also after a copy).
  bool Ready() const;
  // The parameter to set or read, or null after a warning (once per name) when it is unknown or of
  // another type.
  ParameterValue* Parameter(std::string_view name, AnimatorParameterType type, bool warn) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void Take(const AnimatorTransition& transition, LayerState& layer);
  void AdvanceLayer(const AnimatorLayer& layer, LayerState& state, double seconds);
  // The normalized time per second of a state.
  double Rate(const AnimatorState& state) const;
  // The first exit-time transition of `state` whose point lies in (from, to]; `at` gets the point.
  const AnimatorTransition* ExitTransition(const AnimatorState& state, double from, double to, double rate,
                                           double& at) const;
  // Poses the object with a state's clip at a normalized time.
  void SamplePose(const AnimatorState& state, double normalizedTime);
  void ApplyPose();
  std::string Label() const;

  float speed_ = 1;
  mutable const AnimatorController* built_ = nullptr;
  mutable std::vector<LayerState> layers_;
  mutable std::vector<ParameterValue> parameters_;
  mutable std::set<std::string, std::less<>> warned_;
  mutable bool warnedNoController_ = false;
};

}  // namespace engine
