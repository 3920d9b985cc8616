/*
 * Applies a clip to a hierarchy at a given time and maps property names to curve slots. Sample
 * reads each target's local values, lets Override replace the animated components, and writes back
 * only the vectors that had a curve.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// The order must match ClipProperty, because PropertyNamed casts the index found here straight to
// the enum.
constexpr std::string_view kPropertyNames[] = {
    "localPosition.x",    "localPosition.y", "localPosition.z", "localEulerAngles.x", "localEulerAngles.y",
    "localEulerAngles.z", "localScale.x",    "localScale.y",    "localScale.z",
};

// Replaces the components of `v` whose curves are present (offset picks position, euler or scale).
bool Override(Vector3& v, const ClipTarget& target, int offset, float time) {
  bool any = false;
  float* parts[3] = {&v.x, &v.y, &v.z};
  for (int i = 0; i < 3; ++i) {
    // Offset 3 with i = 2 reads slot 5, EulerZ.
    const auto& curve = target.curves[static_cast<size_t>(offset + i)];
    if (!curve) continue;
    *parts[i] = curve->Evaluate(time);
    any = true;
  }
  return any;
}

}  // namespace

std::optional<ClipProperty> AnimationClip::PropertyNamed(std::string_view name) {
  for (size_t i = 0; i < std::size(kPropertyNames); ++i)
    if (kPropertyNames[i] == name) return static_cast<ClipProperty>(i);
  return std::nullopt;
}

void AnimationClip::Sample(Transform& root, float time) const {
  for (const ClipTarget& target : targets) {
    Transform* t = target.path.empty() ? &root : root.Find(target.path);
    if (!t) continue;
    Vector3 position = t->LocalPosition();
    if (Override(position, target, 0, time)) t->LocalPosition(position);
    Vector3 euler = t->LocalEulerAngles();
    if (Override(euler, target, 3, time)) t->LocalEulerAngles(euler);
    Vector3 scale = t->LocalScale();
    if (Override(scale, target, 6, time)) t->LocalScale(scale);
    if (target.sprites.empty()) continue;
    auto* image = t->GetComponent<Image>();
    if (!image) continue;
    // The last key at or before `time`; before the first key the first one shows.
    const SpriteKey* shown = &target.sprites.front();
    // With keys at 0, 0.5 and 1, time 0.7 shows the second. The scan relies on time order, and of
    // keys with equal times the last wins.
    for (const SpriteKey& key : target.sprites)
      if (key.time <= time) shown = &key;
    // Skips the setter while the same key stays shown.
    if (image->Sprite() != shown->sprite) image->Sprite(shown->sprite);
  }
}

}  // namespace engine
