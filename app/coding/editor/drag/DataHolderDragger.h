#pragma once

#include "app/coding/editor/views/DataHolder.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace quor {

// Drags a block view or a palette spawner. While it is dragged, every fixed step shows the editor's
// preview of its record at the place under the pointer (or takes it away), one change per step; at
// the drop the preview standing from the last fixed step is committed. The dragged object moves to
// the root canvas, in front of everything, and stops taking pointer hits so that hit tests see what
// lies beneath it. It is destroyed when the drag ends: the program's views come from the editor's
// drawing, and a spawner's copy stays in the palette.
class DataHolderDragger : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  // Whether some block or spawner is being dragged (one drag at a time; kept per runtime context).
  static bool Dragged();
  // Whether this object is being dragged.
  bool IsBeingDragged() const { return isBeingDragged_; }

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  // Every fixed step while dragged: adds, keeps or removes the preview under the pointer.
  virtual void UpdatePreview();

 protected:
  void OnCreate() override;
  void OnFixedStep() override { UpdatePreview(); }
  void OnDestroy() override;

  // The set-up at creation (subclasses take their own view first, then call this).
  virtual void SetUp();
  // The shared part of the drag start and end.
  void BeginDragShared(const engine::PointerEventData& eventData);
  void EndDragShared(bool apply);
  // Whether a program plays (not a forced move).
  static bool ProgramPlays();
  // The record being dragged.
  const BlockData& Record() const;

  bool isBeingDragged_ = false;

 private:
  static void SetDragged(bool value);

  engine::Ref<DataHolder> dataHolder_;
  engine::Ref<engine::Image> image_;
  engine::Vector3 distance_;
  std::shared_ptr<BlockData> previousData_;
};

}  // namespace quor
