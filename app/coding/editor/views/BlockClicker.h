#pragma once

#include "app/coding/editor/drag/BlockDragger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace quor {

// A tap on a block view: START plays or stops the program (not during a drag or a forced move);
// any other placed block opens its parameter popup when no program plays.
class BlockClicker : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void OnStart() override;

 private:
  engine::Ref<BlockDragger> dragger_;
};

}  // namespace quor
