#pragma once

#include <memory>

#include "app/coding/BlockData.h"
#include "engine/async/Routine.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace quor {

// Base of the parameter popups: an animated panel that edits one block record in place. It is made
// closed and invisible, opens on its first toggle and closes on its second; a toggle during an
// animation is dropped.
class DetailPopup : public engine::Component {
 public:
  struct PopupFields {
    BlockType type = BlockType::NONE;
    float duration = 0.5f;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  };
  PopupFields popupFields;

  // Keeps the targets and the record and puts the panel closed and transparent at once.
  virtual void Initialize(std::shared_ptr<BlockData> data, engine::Ref<engine::RectTransform> openTransform,
                          engine::Ref<engine::RectTransform> closeTransform);
  // Opens a closed popup or closes an open one; nothing while animating.
  virtual engine::Routine TogglePopupAsync();
  // Moves in and fades to opaque, then takes input.
  virtual engine::Routine OpenPopupAsync();
  // Stops taking input, then moves out and fades away.
  virtual engine::Routine ClosePopupAsync();

  bool IsAnimating() const { return isAnimating_; }
  bool IsOpen() const { return isOpen_; }
  // The edited record.
  const std::shared_ptr<BlockData>& Data() const { return data_; }

  void CopyEditorFields(const engine::Component& source) override {
    popupFields = static_cast<const DetailPopup&>(source).popupFields;
  }

 protected:
  // The first entry at or after 0 whose id matches, else 0: a popup opens at the block's choice.
  template <class List, class IdOf>
  static int IndexOf(const List& list, const std::optional<std::string>& id, IdOf idOf) {
    for (size_t i = 0; i < list.size(); ++i)
      if (id && idOf(list[i]) == *id) return static_cast<int>(i);
    return 0;
  }
  // index + count within 0 .. size - 1.
  static int Step(int index, int count, size_t size);

  std::shared_ptr<BlockData> data_;

 private:
  void TakeInput(bool on);

  engine::Ref<engine::RectTransform> openTransform_;
  engine::Ref<engine::RectTransform> closeTransform_;
  engine::Ref<engine::CanvasGroup> group_;
  bool isAnimating_ = false;
  bool isOpen_ = false;
};

}  // namespace quor
