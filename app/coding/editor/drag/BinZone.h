#pragma once

#include <memory>

#include "app/foundation/binding/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace quor {

// The bin: hidden until a drag starts, shown during it, and lit while the pointer is over it.
class BinZone : public Lumard::Binding::Singleton<BinZone>,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler {
 public:
  struct Fields {
    std::shared_ptr<engine::Sprite> defaultSprite;
    std::shared_ptr<engine::Sprite> activeSprite;
    engine::Ref<engine::Image> bin;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    Singleton::CopyEditorFields(source);
    fields = static_cast<const BinZone&>(source).fields;
  }

  // Shows the bin when hidden and hides it when shown.
  void ChangeVisibility();
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

 protected:
  void SuccessfulAwake() override;
};

}  // namespace quor
