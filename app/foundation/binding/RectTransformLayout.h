#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {
class RectTransform;
}

namespace Lumard::Binding::BindingBehaviours {

// The values that place a UI rectangle relative to its parent, as the bound movements move them:
// pivot, minimum and maximum anchor, anchored position, size difference and local scale.
struct RectTransformLayout {
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 anchoredPosition{0, 0};
  engine::Vector2 sizeDelta{100, 100};
  engine::Vector3 scale{1, 1, 1};

  // The layout the rectangle has now.
  static RectTransformLayout Of(const engine::RectTransform& rect);

  // Sets the rectangle's pivot, anchors, anchored position, size difference and, with `withScale`,
  // its scale, in that order, each to start + (target - start) * factor with the factor clamped to
  // [0, 1]; a factor that is not a number counts as 0, so a broken curve cannot corrupt the layout.
  static void Blend(engine::RectTransform& rect, const RectTransformLayout& start, const RectTransformLayout& target,
                    float factor, bool withScale);
};

// Plays one clip of the pool, chosen with a uniformly random index, once on the source; nothing when
// the source is unset or destroyed or the pool is empty.
void PlayRandomMovementClip(const engine::Ref<engine::AudioSource>& source,
                            const std::vector<std::shared_ptr<engine::AudioClip>>& clipsPool);

}  // namespace Lumard::Binding::BindingBehaviours
