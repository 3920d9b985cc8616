#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture;

// A bone of the setup pose: placed, turned (degrees, counter-clockwise) and scaled in its parent's
// space; a bone without a parent sits in the skeleton's space.
struct BoneData {
  std::string name;
  int parent = -1;  // a bone listed earlier, or -1
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A picture that a slot can show, placed in its bone's space: a rectangle of width x height units
// centred at (x, y), turned and scaled, showing its image (or, without one, filled with its colour).
struct RegionAttachment {
  std::string name;
  std::shared_ptr<Texture> texture;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 1, height = 1;
  engine::Color color = engine::Color::White();

  // The rectangle's corners in bone space, in drawing order: lower left, upper left, upper right,
  // lower right.
  std::array<std::array<float, 2>, 4> Corners() const;
};

// A place in the drawing order, on a bone, showing one of its attachments (or none).
struct SlotData {
  std::string name;
  int bone = 0;
  engine::Color color = engine::Color::White();
  int attachment = -1;  // the setup pose's attachment, an index into `attachments`
  std::vector<RegionAttachment> attachments;

  int FindAttachment(std::string_view attachmentName) const;
};

// Keys of the timelines, in increasing time; values between keys are interpolated linearly.
struct FloatKey {
  float time;
  float value;
};
struct PairKey {
  float time;
  float x, y;
};
struct AttachmentKey {
  float time;
  int attachment;  // -1 hides the slot
};
struct ColorKey {
  float time;
  engine::Color color;
};

// What an animation does to one bone: turn it by degrees added to the setup rotation, move it by
// an offset added to the setup position, scale it by factors times the setup scale.
struct BoneTimeline {
  int bone = 0;
  std::vector<FloatKey> rotate;
  std::vector<PairKey> translate;
  std::vector<PairKey> scale;
};

// What an animation does to one slot: which attachment it shows and its colour.
struct SlotTimeline {
  int slot = 0;
  std::vector<AttachmentKey> attachment;
  std::vector<ColorKey> color;
};

class Skeleton;

// A named animation of a skeleton, lasting `duration` seconds.
struct SkeletalAnimation {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;

  // Poses the skeleton's bones and slots that the timelines name at `time` (0..duration).
  void Apply(Skeleton& skeleton, float time) const;
};

// The description of a 2D skeletal character, read from a JSON file of the app's assets and shared
// by every character that shows it: bones, slots in drawing order with their attachments, and named
// animations. See SkeletonDataReader for the format.
class SkeletonData {
 public:
  std::string name;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<SkeletalAnimation> animations;

  // Reads a skeleton file; images are PNG files beside it. Throws FormatException naming the file
  // and the place of the fault for a missing, oversized or malformed file, or one that names unknown
  // bones, slots or attachments.
  static std::shared_ptr<const SkeletonData> Load(const std::filesystem::path& path);
  static std::shared_ptr<const SkeletonData> Parse(std::string_view text, const std::string& name,
                                                   const std::filesystem::path& folder = {});

  int FindBone(std::string_view boneName) const;
  int FindSlot(std::string_view slotName) const;
  // The animation with this name, or null.
  const SkeletalAnimation* FindAnimation(std::string_view animationName) const;
};

}  // namespace engine
