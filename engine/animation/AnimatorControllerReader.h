#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AssetImages.h"
#include "engine/animation/JsonFields.h"

namespace engine {

// Reads the animator file format:
//
//   { "parameters": [ { "name": "Status", "type": "int", "default": 0 }, ... ],   // float|int|bool|trigger
//     "clips": [ { "name": "Walk", "length": 0.8, "targets": [
//         { "path": "Body", "curves": { "localPosition.y": [[0, 0], [0.4, 6], [0.8, 0]] },
//           "sprites": [[0, "eyes-open.png"], [0.7, "eyes-shut.png"]] } ] } ],
//     "layers": [ { "name": "Base Layer", "defaultState": "Idle",
//         "states": [ { "name": "Walk", "clip": "Walk", "speed": 1, "loop": true, "speedParameter": "Speed" } ],
//         "transitions": [ { "from": "Idle", "to": "Walk", "exitTime": 0.9, "offset": 0,
//                            "conditions": [ { "parameter": "Moving", "mode": "if" } ] },
//                          { "from": "*", "to": "Tap", "canTransitionToSelf": false, "conditions": [...] } ] } ] }
//
// A key is [time, value] (its tangents then run straight to the neighbouring keys) or [time, value,
// inTangent, outTangent]. Condition modes are "if", "ifNot" (bools and triggers), "greater",
// "less", "equals", "notEqual" (numbers) with a "threshold". A transition needs an exit time or a
// condition, so none fires every frame. Sprites are PNG files beside the animator file.
class AnimatorControllerReader {
 public:
  AnimatorControllerReader(std::string name, std::filesystem::path folder)
      : name_(std::move(name)), images_(std::move(folder)) {}

  // Builds the controller from parsed JSON; throws FormatException naming the place of a fault.
  std::shared_ptr<const AnimatorController> Read(const nlohmann::json& root);

 private:
  void ReadParameter(const JsonFields& f, AnimatorController& out) const;
  void ReadClip(const JsonFields& f, AnimationClip& out);
  ClipTarget ReadTarget(const JsonFields& f, float length);
  void ReadLayer(const JsonFields& f, const AnimatorController& controller, AnimatorLayer& out) const;
  AnimatorTransition ReadTransition(const JsonFields& f, const AnimatorController& controller,
                                    const AnimatorLayer& layer) const;

  std::string name_;
  AssetImages images_;
};

}  // namespace engine
