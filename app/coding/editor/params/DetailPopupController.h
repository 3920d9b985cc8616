#pragma once

#include <memory>
#include <vector>

#include "app/coding/BlockData.h"
#include "app/coding/editor/params/DetailPopup.h"
#include "app/foundation/binding/Singleton.h"
#include "engine/async/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quor {

// Opens the parameter popup of a tapped block and closes it again. While a popup is open the other
// blocks, loop bars and the palette are dimmed and the background takes the taps; while it opens
// or closes, placed blocks cannot be picked up.
class DetailPopupController : public Lumard::Binding::Singleton<DetailPopupController> {
 public:
  // A popup template, the kind of block it edits, and where it stands open and closed.
  struct DetailPopupInfo {
    BlockType type = BlockType::NONE;
    engine::Template popup;
    engine::Ref<engine::RectTransform> openTransform;
    engine::Ref<engine::RectTransform> closeTransform;
  };
  struct Fields {
    engine::Ref<engine::Image> background;
    std::vector<DetailPopupInfo> popups;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    Singleton::CopyEditorFields(source);
    fields = static_cast<const DetailPopupController&>(source).fields;
  }

  // Whether the scene's controller is opening or closing a popup.
  static bool Animating();

  // Opens the popup of the record's kind; nothing without one or while animating.
  engine::Routine OpenPopup(std::shared_ptr<BlockData> record);
  // Closes the open popup and restores the screen's look; nothing while animating or without one.
  engine::Routine ClosePopup();

  bool IsAnimating() const { return isAnimating_; }
  // The popup of the last opening, while it lives.
  DetailPopup* CurrentPopup() const { return currentPopup_.Get(); }

 protected:
  void SuccessfulAwake() override;

 private:
  void Dim(const BlockData& record, bool dim);

  engine::Ref<DetailPopup> currentPopup_;
  bool isAnimating_ = false;
};

}  // namespace quor
