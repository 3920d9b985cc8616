#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/SkeletonGraphic.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace quor {

// The animated up and down arrows of a scrolling list: each arrow appears while the list can
// scroll that way by more than `tolerance`, then idles, and disappears when it no longer can.
class ScrollRectAnimatedArrows : public engine::Component {
 public:
  struct Fields {
    engine::Ref<engine::SkeletonGraphic> ArrowUp;    // NOLINT(readability-identifier-naming): the system's name
    engine::Ref<engine::SkeletonGraphic> ArrowDown;  // NOLINT(readability-identifier-naming): the system's name
    std::string AnimationAppear;                     // NOLINT(readability-identifier-naming): the system's name
    std::string AnimationDisappear;                  // NOLINT(readability-identifier-naming): the system's name
    std::string AnimationIdle;                       // NOLINT(readability-identifier-naming): the system's name
    std::int32_t tolerance = 0;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(ScrollRectAnimatedArrows, fields)

  bool CanScrollUp() const { return canScrollUp_; }
  // Stores the flag and, on a change, shows or hides the up arrow.
  void CanScrollUp(bool value);
  bool CanScrollDown() const { return canScrollDown_; }
  // Stores the flag and, on a change, shows or hides the down arrow.
  void CanScrollDown(bool value);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Animate(const engine::Ref<engine::SkeletonGraphic>& arrow, bool shown) const;

  engine::Ref<engine::ScrollRect> scroll_;
  engine::Ref<engine::RectTransform> rect_;
  bool canScrollUp_ = false;
  bool canScrollDown_ = false;
};

}  // namespace quor
