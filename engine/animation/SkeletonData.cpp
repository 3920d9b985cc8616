/*
 * Samples keyed animations onto a skeleton and looks up the parts of its description by name. Load
 * and Parse hand parsed JSON to SkeletonDataReader, which builds the shared data. For a given
 * time, Apply finds the current key with KeyAt, the fraction towards the next with Between, and
 * writes the blend into the skeleton's local values. World transforms are left alone, so
 * Skeleton::UpdateWorldTransform has to follow.
 */
#include "engine/animation/SkeletonData.h"

#include <cmath>
#include <numbers>

#include "engine/animation/JsonFields.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonDataReader.h"

namespace engine {

namespace {

// The index of the last key at or before `time` (0 before the first key).
template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float time) {
  // With keys at 0, 0.4 and 0.8, time 0.5 gives index 1. Where keys share a time, the last of them
  // wins. An empty list also gives 0, so callers test for that before indexing.
  size_t i = 0;
  while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
  return i;
}

// How far `time` lies from key i to key i + 1 (0 at or past the last key, and before the first).
template <class Key>
float Between(const std::vector<Key>& keys, size_t i, float time) {
  // A result above 0 guarantees that key i + 1 exists, which Apply relies on. Between keys at 0.4
  // and 0.8, time 0.5 gives 0.25.
  if (i + 1 >= keys.size() || time <= keys[i].time) return 0;
  float span = keys[i + 1].time - keys[i].time;
  return span > 0 ? (time - keys[i].time) / span : 0;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

std::array<std::array<float, 2>, 4> RegionAttachment::Corners() const {
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  float cos = std::cos(rotation * kRadians), sin = std::sin(rotation * kRadians);
  // Scaling is applied to the half extents before turning, so it follows the rectangle's own
  // sides.
  float hw = width * scaleX / 2, hh = height * scaleY / 2;
  auto corner = [&](float u, float v) { return std::array<float, 2>{x + u * cos - v * sin, y + u * sin + v * cos}; };
  return {corner(-hw, -hh), corner(-hw, hh), corner(hw, hh), corner(hw, -hh)};
}

// Gives the first match, or -1, the same value that marks a slot showing nothing.
int SlotData::FindAttachment(std::string_view attachmentName) const {
  for (size_t i = 0; i < attachments.size(); ++i)
    if (attachments[i].name == attachmentName) return static_cast<int>(i);
  return -1;
}

// Channels without keys keep the skeleton's present values, so leftovers from an earlier animation
// stay unless the setup pose is restored first. Bone values are computed from the setup pose, not
// the current one, so repeated calls do not add up.
void SkeletalAnimation::Apply(Skeleton& skeleton, float time) const {
  const SkeletonData& data = skeleton.Data();
  for (const BoneTimeline& t : bones) {
    Bone& bone = skeleton.Bones()[static_cast<size_t>(t.bone)];
    const BoneData& setup = data.bones[static_cast<size_t>(t.bone)];
    if (!t.rotate.empty()) {
      size_t i = KeyAt(t.rotate, time);
      float f = Between(t.rotate, i, time);
      float v = f > 0 ? Lerp(t.rotate[i].value, t.rotate[i + 1].value, f) : t.rotate[i].value;
      bone.rotation = setup.rotation + v;
    }
    if (!t.translate.empty()) {
      size_t i = KeyAt(t.translate, time);
      float f = Between(t.translate, i, time);
      const PairKey& k = t.translate[i];
      // At f = 0 there may be no next key, so the current key stands in for both ends.
      const PairKey& n = f > 0 ? t.translate[i + 1] : k;
      bone.x = setup.x + Lerp(k.x, n.x, f);
      bone.y = setup.y + Lerp(k.y, n.y, f);
    }
    if (!t.scale.empty()) {
      size_t i = KeyAt(t.scale, time);
      float f = Between(t.scale, i, time);
      const PairKey& k = t.scale[i];
      const PairKey& n = f > 0 ? t.scale[i + 1] : k;
      // Scale multiplies: a setup scale of 2 halfway between keys 1 and 1.5 gives 2.5.
      bone.scaleX = setup.scaleX * Lerp(k.x, n.x, f);
      bone.scaleY = setup.scaleY * Lerp(k.y, n.y, f);
    }
  }
  for (const SlotTimeline& t : slots) {
    Slot& slot = skeleton.Slots()[static_cast<size_t>(t.slot)];
    // Attachments switch at their key without blending; before the first key, the first key's
    // attachment shows.
    if (!t.attachment.empty()) slot.attachment = t.attachment[KeyAt(t.attachment, time)].attachment;
    if (!t.color.empty()) {
      size_t i = KeyAt(t.color, time);
      float f = Between(t.color, i, time);
      slot.color = f > 0 ? Color::LerpUnclamped(t.color[i].color, t.color[i + 1].color, f) : t.color[i].color;
    }
  }
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const std::filesystem::path& path) {
  nlohmann::json root = JsonFields::ParseFile(path);
  // The file name labels error messages, and the parent folder is where images are looked up.
  return SkeletonDataReader(path.filename().string(), path.parent_path()).Read(root);
}

std::shared_ptr<const SkeletonData> SkeletonData::Parse(std::string_view text, const std::string& name,
                                                        const std::filesystem::path& folder) {
  return SkeletonDataReader(name, folder).Read(JsonFields::ParseText(text, name));
}

int SkeletonData::FindBone(std::string_view boneName) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == boneName) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == slotName) return static_cast<int>(i);
  return -1;
}

// The pointer refers into `animations`, so it is valid while this data lives and that list is
// unchanged.
const SkeletalAnimation* SkeletonData::FindAnimation(std::string_view animationName) const {
  for (const SkeletalAnimation& a : animations)
    if (a.name == animationName) return &a;
  return nullptr;
}

}  // namespace engine
