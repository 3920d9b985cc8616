#pragma once

#include <memory>
#include <vector>

#include "app/coding/editor/params/BlockDetail.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace quor {

// The panel of an LED block: the background of the LED's colour and either the full view, with one
// picture per blinking mode and a check mark on the chosen one, or the icon alone for an LED that
// is off. Pictures missing from the lists are logged and left as they are.
class LedBlockDetail : public BlockDetail {
 public:
  struct Fields {
    float pixelsPerUnitMultiplier = 1;
    // One background per LedType, shown sliced.
    std::vector<std::shared_ptr<engine::Sprite>> ledBackgrounds;
    // The pictures of the modes On, Flash and Fade, per colour.
    std::vector<std::shared_ptr<engine::Sprite>> greenLedTypes;
    std::vector<std::shared_ptr<engine::Sprite>> redLedTypes;
    std::shared_ptr<engine::Sprite> greenLedOn;
    std::shared_ptr<engine::Sprite> redLedOn;
    std::shared_ptr<engine::Sprite> ledOff;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> completeUIIcon;
    engine::Ref<engine::Image> onlyIconUIIcon;
    engine::Ref<engine::SceneObject> completeUI;
    engine::Ref<engine::SceneObject> onlyIconUI;
    // The images of the modes On, Flash and Fade and their check marks, in that order.
    std::vector<engine::Ref<engine::Image>> ledTypes;
    std::vector<engine::Ref<engine::SceneObject>> checkMarks;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    BlockDetail::CopyEditorFields(source);
    fields = static_cast<const LedBlockDetail&>(source).fields;
  }

  // Shows the record's LED: its colour's background and its mode's view.
  void Initialize(std::shared_ptr<BlockData> data) override;
  // Stores the chosen mode (LedStatus value 0 to 3) in the record and moves the check mark to it;
  // any other value is logged and changes nothing.
  void ChangeLedStatus(int selection);

 private:
  void ShowCheckMarks(int status);
};

}  // namespace quor
