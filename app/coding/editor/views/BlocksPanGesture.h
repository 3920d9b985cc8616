#pragma once

#include "app/foundation/binding/Singleton.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace quor {

// Pans the drawn program with a drag on the pan area. The program can move until its first block
// reaches the right or bottom border of the visible area and its last column or deepest block
// reaches the left or top border, so some of it always stays in sight.
class BlocksPanGesture : public Lumard::Binding::Singleton<BlocksPanGesture>,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler {
 public:
  struct Fields {
    // The moved content: the parent of the drawn views.
    engine::Ref<engine::Transform> toDrag;
    // Markers of the visible area's top-left and bottom-right corners.
    engine::Ref<engine::Transform> topLeft;
    engine::Ref<engine::Transform> bottomRight;
    // The pan area's picture; the pan itself never reads it.
    engine::Ref<engine::Image> background;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    Singleton::CopyEditorFields(source);
    fields = static_cast<const BlocksPanGesture&>(source).fields;
  }

  // Remembers where the pointer holds the content.
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  // Moves the content with the pointer, then keeps the program within the visible area's limits.
  void OnDrag(engine::PointerEventData& eventData) override;

 private:
  void Shift(float dx, float dy);

  engine::Vector2 distance_;
};

}  // namespace quor
