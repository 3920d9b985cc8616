#pragma once

#include <vector>

#include "app/foundation/binding/GraphicsData.h"
#include "app/foundation/binding/MultiGraphicsData.h"
#include "app/foundation/binding/MultiStateBoundBehaviour.h"
#include "engine/async/Routine.h"
#include "engine/curves/AnimationCurve.h"

namespace Lumard::Binding::BindingBehaviours {

// A multi-state view that gives a set of UI graphics one look per state: a colour, and a texture, a
// sprite or a text. The first state it enters is shown at once; every later change blends the
// colours over `transitionTime` along `transitionCurve` and switches images and texts at the
// midpoint of the blend, while the view's object is active in the hierarchy (it jumps otherwise).
// A new state stops a blend in progress and starts from the look the graphics have at that moment.
//
// A blend in progress when the view's object leaves the hierarchy jumps to its target, so the
// graphics never stay half-way once the object comes back.
//
// Without a default look of its own, the default state (-1) returns every graphic of every state to
// the look it had at start-up.
class BoundUIGraphics : public MultiStateBoundBehaviour {
 public:
  struct Fields {
    // Maps the progress of a blend to its factor.
    engine::AnimationCurve transitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Seconds of scaled time a blend takes; zero or less (or not a number) shows a state at once.
    float transitionTime = 1;
    // The look of the default state (-1); when it lists no graphics, it is captured at start-up.
    MultiGraphicsData defaultData;
    // One look per trigger combination, in the order of the combinations.
    std::vector<MultiGraphicsData> stateData;
  };
  Fields fields;

  // Whether no state has been shown yet.
  bool First() const { return first_; }
  // Linear progress and blend factor of the current (or last) blend.
  float Progress() const { return t_; }
  float BlendFactor() const { return v_; }
  // Whether a blend is running.
  bool IsBlending() const { return move_.IsRunning(); }

  // Copies the base's editor fields, then this view's.
  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // A pending check runs at once (base); then a blend that the object's deactivation is about to
  // stop shows its target at once.
  void OnDisable() override;
  // Captures the default look when none is set (every entry of every state, in order, as its
  // graphic looks now), then shows the default state and binds.
  void BeginStates() override;
  // Enters state `index` (-1 the default look): at once the first time, when the object is not
  // active in the hierarchy or when transitions take no time; otherwise through MoveAsync.
  void GoToState(int index) override;
  // The blend routine: captures the current look of the target's graphics, then blends from it to
  // `target` one step per frame until the progress reaches 1. It raises no events. The target is a
  // copy, so code that changes the state data meanwhile does not pull it from under the blend.
  virtual engine::Routine MoveAsync(MultiGraphicsData target);
  // Shows, for each position of `start`, the look `transition` of the way from that entry of
  // `start` to the entry of `end` at the same position.
  virtual void SetGraphic(const MultiGraphicsData& start, const MultiGraphicsData& end, float transition);
  // Gives `end.graphic` the colour blended channel by channel (transition clamped to [0, 1]) and the
  // content of `end` from the midpoint on, of `start` before it: the first that applies of a
  // texture on a raw image, a sprite on an image, a non-empty text on a label (an entry with none
  // changes only the colour). Nothing happens when `end` has no graphic or it was destroyed.
  virtual void SetGraphic(const GraphicsData& start, const GraphicsData& end, float transition);

 private:
  // The look of state `index`, or null (with an error in the log) for a state it has no look for.
  const MultiGraphicsData* Target(int index) const;
  void ApplyAtOnce(const MultiGraphicsData& target);
  void StopMove();

  bool first_ = true;
  float t_ = 0;
  float v_ = 0;
  engine::RoutineHandle move_;
};

}  // namespace Lumard::Binding::BindingBehaviours
