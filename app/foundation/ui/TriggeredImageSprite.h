#pragma once

#include <memory>
#include <vector>

#include "app/foundation/binding/MultiStateBoundBehaviour.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// A multi-state view that shows one sprite per state on a UI image (its own object's when none is
// set): the default sprite in the default state, the state's sprite of `sprites` otherwise. A state
// beyond the list is a configuration error: it is reported and the image keeps its sprite.
class TriggeredImageSprite : public Lumard::Binding::BindingBehaviours::MultiStateBoundBehaviour {
 public:
  struct Fields {
    engine::Ref<engine::Image> image;  // none: the image of this object
    std::shared_ptr<engine::Sprite> defaultSprite;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // one per trigger combination, in order
  };
  Fields fields;

  // The image the view shows its sprites on (null when there is none).
  engine::Image* Image() const { return image_.Get(); }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // Takes the configured image, or this object's; a view with neither is reported.
  void OnCreate() override;
  void GoToState(int index) override;

 private:
  engine::Ref<engine::Image> image_;
};

}  // namespace quor
