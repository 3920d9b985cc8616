/*
 * Runs a layered state machine and writes the resulting poses to the object's transforms. Advance
 * is the common path for the frame's turn and for stepping by hand: it moves the layers through
 * their transitions, then samples the current state of every layer in order. Ready rebuilds the
 * parameter and layer values lazily, so code that indexes parameters_ or layers_ needs a
 * successful Ready call before it on the path. Setters only store values; transitions read them at
 * the next advance that has time to spend.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/async/TimeTolerance.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Bounds the transitions one step may take, so states that lead into each other at once cannot
// hold the frame.
constexpr int kMaxTransitionsPerStep = 16;

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

void Animator::Controller(std::shared_ptr<const AnimatorController> controller) {
  fields.controller = std::move(controller);
  // Forces the next Ready to rebuild, even when the same controller is set again, so parameters
  // and states really do go back to their defaults.
  built_ = nullptr;
  warnedNoController_ = false;
}

bool Animator::LoadController(const std::filesystem::path& path) {
  try {
    Controller(AnimatorController::Load(path));
    return true;
  } catch (const EngineException& e) {
    Log::Error("{}: the animator file cannot be used: {}", Label(), e.what());
  }
  // Load throws before Controller is reached, so the previous controller is still set at this
  // point and has to be dropped here.
  fields.controller = nullptr;
  built_ = nullptr;
  warnedNoController_ = true;  // the error just said why
  return false;
}

std::string Animator::Label() const { return "Animator on '" + Name() + "'"; }

bool Animator::Ready() const {
  const AnimatorController* c = fields.controller.get();
  if (!c) {
    if (!warnedNoController_) Log::Warning("{} has no animator controller and does nothing", Label());
    warnedNoController_ = true;
    return false;
  }
  // built_ is the address of the controller the run-time vectors were made for; while it matches,
  // their sizes and the indices into them fit that controller.
  if (built_ == c) return true;
  built_ = c;
  parameters_.clear();
  for (const AnimatorParameter& p : c->parameters) parameters_.push_back({p.defaultValue, 0});
  layers_.clear();
  for (const AnimatorLayer& l : c->layers) layers_.push_back({l.defaultState, 0});
  // Names that were reported against the old controller may warn again under the new one.
  warned_.clear();
  return true;
}

// Looks the name up in the controller and uses the same index in parameters_, which Ready filled
// in the same order. parameters_ is mutable, so this const lookup can serve the getters and still
// hand the setters a value to write.
Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type, bool warn) const {
  if (!Ready()) return nullptr;
  int index = built_->FindParameter(name);
  if (index >= 0 && built_->parameters[static_cast<size_t>(index)].type == type)
    return &parameters_[static_cast<size_t>(index)];
  // The set is keyed by name alone, so a warning from a getter also silences a later one from a
  // setter for that name, whatever the reason.
  if (warn && !warned_.contains(name)) {
    warned_.emplace(name);
    if (index < 0) {
      Log::Warning("{}: parameter '{}' does not exist", Label(), name);
    } else {
      Log::Warning("{}: parameter '{}' is a {}, not a {}", Label(), name,
                   TypeName(built_->parameters[static_cast<size_t>(index)].type), TypeName(type));
    }
  }
  return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = Parameter(name, AnimatorParameterType::Bool, true)) p->value = value ? 1.0f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  // Every parameter type is stored as a float, so whole numbers are exact only up to 16777216 in
  // size.
  if (auto* p = Parameter(name, AnimatorParameterType::Int, true)) p->value = static_cast<float>(value);
}

void Animator::SetFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    Log::Warning("{}: float '{}' refused a non-finite value", Label(), name);
    return;
  }
  if (auto* p = Parameter(name, AnimatorParameterType::Float, true)) {
    p->value = value;
    // A later damped call then starts from rest instead of carrying on with the speed of an
    // earlier movement.
    p->velocity = 0;
  }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
    Log::Warning("{}: float '{}' refused a non-finite value", Label(), name);
    return;
  }
  auto* p = Parameter(name, AnimatorParameterType::Float, true);
  if (!p) return;
  // Without a damp time the value arrives at once, just as in the undamped overload.
  if (dampTime <= 0) {
    p->value = value;
    p->velocity = 0;
    return;
  }
  // With no time to pass, both the value and the spring's velocity stay as they are.
  if (deltaTime <= 0) return;
  p->value = Mathf::SmoothDamp(p->value, value, p->velocity, dampTime, deltaTime);
}

void Animator::SetTrigger(std::string_view name) {
  if (auto* p = Parameter(name, AnimatorParameterType::Trigger, true)) p->value = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto* p = Parameter(name, AnimatorParameterType::Trigger, true)) p->value = 0;
}

bool Animator::GetBool(std::string_view name) const {
  auto* p = Parameter(name, AnimatorParameterType::Bool, true);
  return p && p->value != 0;
}

int Animator::GetInteger(std::string_view name) const {
  auto* p = Parameter(name, AnimatorParameterType::Int, true);
  return p ? static_cast<int>(p->value) : 0;
}

float Animator::GetFloat(std::string_view name) const {
  auto* p = Parameter(name, AnimatorParameterType::Float, true);
  return p ? p->value : 0;
}

void Animator::speed(float value) {
  if (!std::isfinite(value)) {
    Log::Warning("{}: refused a non-finite speed", Label());
    return;
  }
  speed_ = value;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!Ready()) return;
  const auto& layers = built_->layers;
  int found = -1, index = -1;
  if (layer < 0) {
    // The loop ends at the first layer that has the state, so index still belongs to that layer
    // when found is set.
    for (size_t i = 0; i < layers.size() && found < 0; ++i)
      if ((index = layers[i].FindState(stateName)) >= 0) found = static_cast<int>(i);
  } else if (static_cast<size_t>(layer) < layers.size()) {
    index = layers[static_cast<size_t>(layer)].FindState(stateName);
    if (index >= 0) found = layer;
  }
  if (found < 0) {
    // Picks the layer whose current state the warning names: the requested one if it exists,
    // otherwise layer 0. Asking for layer 5 of two, for example, reports what layer 0 plays.
    size_t shown = layer > 0 && static_cast<size_t>(layer) < layers.size() ? static_cast<size_t>(layer) : 0;
    Log::Warning("{}: no state '{}' to play{}; '{}' keeps playing", Label(), stateName,
                 layer >= 0 ? " on layer " + std::to_string(layer) : std::string(),
                 layers[shown].states[static_cast<size_t>(layers_[shown].state)].name);
    return;
  }
  LayerState& state = layers_[static_cast<size_t>(found)];
  // Only negative infinity, the value of kKeepTime, asks to leave a state that already plays
  // alone.
  bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
  if (keep && state.state == index) return;
  state.state = index;
  // A kept time on a different state and a NaN both start at 0, while 0.5 starts halfway even if
  // the state already plays. Nothing is posed here; the object changes at the next Advance.
  state.normalizedTime = keep || std::isnan(normalizedTime) ? 0.0 : static_cast<double>(normalizedTime);
}

// Reads the controller field directly, so it needs no rebuild and does not log the
// missing-controller warning.
int Animator::LayerCount() const { return fields.controller ? static_cast<int>(fields.controller->layers.size()) : 0; }

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!Ready() || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return {};
  const LayerState& l = layers_[static_cast<size_t>(layer)];
  const AnimatorState& s = built_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(l.state)];
  // Rate divides by the length, so multiplying by it below gives the plain speed back: speed 2,
  // parameter 0.5 and length 4 give a rate of 0.25 and a reported speed of 1.
  double rate = Rate(s);
  return {s.name, static_cast<float>(l.normalizedTime), built_->StateLength(s),
          static_cast<float>(rate * built_->StateLength(s)), s.loop};
}

std::span<const AnimationClip> Animator::AnimationClips() const {
  if (!fields.controller) return {};
  return fields.controller->clips;
}

// Divides the combined speed by the state's length: speed 2 on a 4 s clip gives 0.5, half a play
// per second. The reader refuses lengths of 0 or below, which keeps the divisor positive. A
// negative speed or parameter can make the rate negative, and the state then runs backwards.
double Animator::Rate(const AnimatorState& state) const {
  double speed = state.speed;
  if (state.speedParameter >= 0) speed *= parameters_[static_cast<size_t>(state.speedParameter)].value;
  return speed / built_->StateLength(state);
}

// All conditions must hold together, and an empty list holds, which is what lets a transition with
// only an exit time go.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& c : transition.conditions) {
    float v = parameters_[static_cast<size_t>(c.parameter)].value;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v != 0; break;
      case AnimatorConditionMode::IfNot: holds = v == 0; break;
      case AnimatorConditionMode::Greater: holds = v > c.threshold; break;
      case AnimatorConditionMode::Less: holds = v < c.threshold; break;
      case AnimatorConditionMode::Equals: holds = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: holds = v != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

// Triggers are cleared at once in the parameters that all layers share, so a later layer in the
// same step no longer sees a trigger that an earlier layer used up.
void Animator::Take(const AnimatorTransition& transition, LayerState& layer) {
  for (const AnimatorCondition& c : transition.conditions)
    if (built_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
      parameters_[static_cast<size_t>(c.parameter)].value = 0;
  layer.state = transition.destination;
  layer.normalizedTime = transition.offset;
}

// Looks for the smallest point among all candidates instead of stopping at the first, because file
// order does not tell which point is reached first. `at` is written only when a transition
// qualifies, so it has no meaning when the result is null.
const AnimatorTransition* Animator::ExitTransition(const AnimatorState& state, double from, double to, double rate,
                                                   double& at) const {
  const AnimatorTransition* best = nullptr;
  // A point counts as reached a hair early: engine time is a sum of rounded frame times.
  const double slack = kTimeTolerance * rate;
  for (const AnimatorTransition& t : state.transitions) {
    if (!t.hasExitTime) continue;
    double point = t.exitTime;
    // With exit time 0.75 in a looping state, from 0.2 gives the point 0.75, and from 2.8 gives
    // 0.75 + ceil(2.05) = 3.75. An exit time of 1 or more is a single point counted from the
    // state's start.
    if (state.loop && t.exitTime < 1) {
      // The same point of every loop: the first one not before `from`.
      point = t.exitTime + std::max(0.0, std::ceil(from - t.exitTime - slack));
    } else {
      // Once passed, the exit stays due: with exit time 1 and from 1.4 the point becomes 1.4, so a
      // condition that turns true late still lets the state leave at once.
      point = std::max(from, point);
    }
    // Skips points this step does not reach. Of two equal points the earlier transition in the
    // file wins, since a tie does not replace best.
    if (point > to + slack || (best && point >= at)) continue;
    if (!ConditionsHold(t)) continue;
    best = &t;
    at = point;
  }
  return best;
}

void Animator::AdvanceLayer(const AnimatorLayer& layer, LayerState& state, double seconds) {
  const AnimatorState* current = &layer.states[static_cast<size_t>(state.state)];
  auto conditionOnly = [&](const AnimatorTransition& t) { return !t.hasExitTime && ConditionsHold(t); };
  const AnimatorTransition* taken = nullptr;
  // The self check matters for conditions that stay true: a bool held at true would otherwise
  // restart its own destination in every step.
  for (const AnimatorTransition& t : layer.anyStateTransitions)
    if (conditionOnly(t) && (t.canTransitionToSelf || t.destination != state.state)) {
      taken = &t;
      break;
    }
  if (!taken)
    for (const AnimatorTransition& t : current->transitions)
      if (conditionOnly(t)) {
        taken = &t;
        break;
      }
  // Taken before any time is spent, so the new state receives the whole step.
  if (taken) Take(*taken, state);

  // Each round either spends the remaining time and returns, or leaves through one exit. If the
  // limit is hit, the time still left is dropped and the layer stays at the start offset of the
  // last destination.
  for (int i = 0; i < kMaxTransitionsPerStep; ++i) {
    current = &layer.states[static_cast<size_t>(state.state)];
    double rate = Rate(*current);
    double from = state.normalizedTime, to = from + rate * seconds;
    double at = 0;
    // Exits are looked for only while the state moves forwards; one that is stopped or runs
    // backwards leaves only by conditions or Play.
    const AnimatorTransition* exit = rate > 0 ? ExitTransition(*current, from, to, rate, at) : nullptr;
    if (!exit) {
      state.normalizedTime = to;
      return;
    }
    // Turns the overshoot back into seconds for the next state: rate 0.5, from 0.9 and 0.4 s give
    // to = 1.1, so an exit at 1.0 leaves 0.1 / 0.5 = 0.2 s. The clamp covers a point that the
    // slack accepted slightly beyond `to`.
    seconds = std::max(0.0, (to - at) / rate);
    // The state's pose at its exit point lands before the next state poses on top, so a move that
    // ends by exit time ends where its clip ends, not at the last frame before it.
    SamplePose(*current, at);
    Take(*exit, state);
  }
}

void Animator::Update(float deltaTime) { Advance(deltaTime); }

void Animator::Advance(double deltaTime) {
  if (!Ready()) return;
  double seconds = deltaTime * speed_;
  if (std::isfinite(seconds) && seconds != 0)
    for (size_t i = 0; i < layers_.size(); ++i) AdvanceLayer(built_->layers[i], layers_[i], seconds);
  // Runs even when no time passed, so a state chosen with Play shows on an animator whose speed is
  // 0.
  ApplyPose();
}

void Animator::SamplePose(const AnimatorState& state, double normalizedTime) {
  // A state without a clip writes nothing, so the transforms keep what an earlier layer or frame
  // left there.
  if (state.clip < 0) return;
  const AnimationClip& clip = built_->clips[static_cast<size_t>(state.clip)];
  // A looping state at 2.25 samples at 0.25, at 2.0 it samples at 1, and at -0.25, running
  // backwards, at 0.75. Without looping, 1.4 is clamped to 1. The result times the clip's length
  // is the time to sample.
  double n = normalizedTime;
  // A looping state at a whole number of loops shows its end, not its start, when it stops there.
  if (state.loop) n = n > 0 && n == std::floor(n) ? 1.0 : n - std::floor(n);
  clip.Sample(GetTransform(), static_cast<float>(std::clamp(n, 0.0, 1.0) * clip.length));
}

void Animator::ApplyPose() {
  for (size_t i = 0; i < layers_.size(); ++i)
    SamplePose(built_->layers[i].states[static_cast<size_t>(layers_[i].state)], layers_[i].normalizedTime);
}

// Passes itself twice, as the component to track and as the interface to call. Enabling it again
// puts it at the end of the turn's order.
void Animator::OnEnable() { AnimationSystem::Get().Add(*this, *this); }

void Animator::OnDisable() {
  // Found, not made: a context that is ending may have dropped its systems already.
  if (auto* context = RuntimeContext::TryCurrent())
    if (auto* system = context->Store().Find<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
