#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/animation/AssetImages.h"
#include "engine/animation/JsonFields.h"
#include "engine/animation/SkeletonData.h"

namespace engine {

// Reads the skeleton file format:
//
//   { "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 0, "y": 40, "rotation": 90,
//                  "scaleX": 1, "scaleY": 1 } ],
//     "slots": [ { "name": "arm", "bone": "arm", "attachment": "arm", "color": "#FFFFFFFF" } ],  // drawing order
//     "attachments": [ { "slot": "arm", "name": "arm", "image": "arm.png", "x": 0, "y": 20, "rotation": 0,
//                        "width": 16, "height": 48, "color": "#FFFFFF" } ],
//     "animations": [ { "name": "wave", "duration": 1.2,
//         "bones": { "arm": { "rotate": [[0, 0], [0.6, 30], [1.2, 0]], "translate": [[0, 0, 0]],
//                             "scale": [[0, 1, 1]] } },
//         "slots": { "arm": { "attachment": [[0, "arm"], [1, null]], "color": [[0, "#FFFFFF00"], [0.3, "#FFFFFF"]] } }
//       } ] }
//
// Bones list their parents first. Rotations are degrees added to the setup rotation, translations
// offsets added to the setup position, scales factors of the setup scale. An animation without a
// duration lasts until its last key. An attachment without an image is a rectangle of its colour.
class SkeletonDataReader {
 public:
  SkeletonDataReader(std::string name, std::filesystem::path folder)
      : name_(std::move(name)), images_(std::move(folder)) {}

  // Builds the skeleton from parsed JSON; throws FormatException naming the place of a fault.
  std::shared_ptr<const SkeletonData> Read(const nlohmann::json& root);

 private:
  void ReadBones(const JsonFields& top, SkeletonData& out) const;
  void ReadSlots(const JsonFields& top, SkeletonData& out);
  void ReadAnimation(const JsonFields& f, const SkeletonData& data, SkeletalAnimation& out) const;

  std::string name_;
  AssetImages images_;
};

}  // namespace engine
