#pragma once

#include "app/coding/editor/drag/DataHolderDragger.h"
#include "app/coding/editor/drag/Spawner.h"

namespace quor {

// Drags a palette spawner: a fresh copy takes its place in the page as the drag starts, and the
// dragged spawner carries the record that the preview copies.
class SpawnerDragger : public DataHolderDragger {
 public:
  void OnBeginDrag(engine::PointerEventData& eventData) override;

 protected:
  void SetUp() override;

 private:
  engine::Ref<Spawner> spawner_;
};

}  // namespace quor
