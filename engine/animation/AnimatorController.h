#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A named value the state machine's conditions read; set by code through the Animator.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // a float, a whole number, or 0 / 1 for bools and triggers
};

// How a condition compares its parameter: bools and triggers with If / IfNot, numbers with the others.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

// A way from one state (or from any state) to another. It is taken when all its conditions hold and,
// with an exit time, when the state's normalized time reaches `exitTime` (in a looping state, at that
// point of every loop when it is below 1). Taking it uses up the triggers its conditions read.
struct AnimatorTransition {
  int destination = 0;  // state index in the layer
  bool hasExitTime = false;
  float exitTime = 1;
  // The normalized time the destination starts at.
  float offset = 0;
  // For any-state transitions: whether the destination may restart itself.
  bool canTransitionToSelf = true;
  std::vector<AnimatorCondition> conditions;
};

// A state plays one clip (or none: then it only holds the time of `length`) at a speed, once or
// looping; `speedParameter`, when set, names a float parameter that multiplies the speed.
struct AnimatorState {
  std::string name;
  int clip = -1;  // index into the controller's clips, or -1
  float length = 1;
  float speed = 1;
  bool loop = false;
  int speedParameter = -1;
  std::vector<AnimatorTransition> transitions;
};

// A state machine; later layers write over what earlier ones set on the same properties.
struct AnimatorLayer {
  std::string name;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  // Transitions from any state, checked before the current state's own.
  std::vector<AnimatorTransition> anyStateTransitions;

  // The index of the state with this name, or -1.
  int FindState(std::string_view stateName) const;
};

// The description of an animator, read from a JSON file of the app's assets and shared by every
// Animator that uses it (it is never changed once read). The file holds "parameters", "clips"
// (listed by index, with readable lengths) and "layers" of states and transitions; see
// AnimatorControllerReader for the format.
class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorLayer> layers;

  // Reads an animator file; throws FormatException naming the file and the place of the fault for a
  // missing, oversized or malformed file, or one that names unknown states, clips or parameters.
  static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& path);
  // Reads an animator from text; sprites named by the file are looked for in `folder`.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& name,
                                                         const std::filesystem::path& folder = {});

  // The index of the parameter with this name, or -1.
  int FindParameter(std::string_view parameterName) const;
  // The index of the clip with this name, or -1.
  int FindClip(std::string_view clipName) const;
  // The length in seconds of a state: its clip's length, or its own without a clip.
  float StateLength(const AnimatorState& state) const;
};

}  // namespace engine
