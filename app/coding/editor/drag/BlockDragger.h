#pragma once

#include "app/coding/editor/drag/DataHolderDragger.h"
#include "app/coding/editor/views/Block.h"

namespace quor {

// Drags a placed block: the pick-up takes it out of the program (with a rollback snapshot), and the
// drop moves it to the preview's place, restores the program (over the background or the loop
// half's own partner), or deletes it (on the bin, or anywhere else without a preview).
class BlockDragger : public DataHolderDragger {
 public:
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void SetUp() override;

 private:
  engine::Ref<Block> block_;
};

}  // namespace quor
