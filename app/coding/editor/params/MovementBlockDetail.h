/*
 * Declares a popup that edits the duration of its record through ChangeDuration and shows it in
 * the partial view. Initialize has to come before OpenPopupAsync, because it hides both views and
 * the opening shows one again.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/coding/editor/params/DetailPopup.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// The MOVE popup: steps the duration in whole seconds within its limits; the speed is not editable.
class MovementBlockDetail : public DetailPopup {
 public:
  struct Fields {
    engine::Ref<engine::SceneObject> fullView;
    engine::Ref<engine::SceneObject> partialView;
    engine::Ref<engine::RichTextLabel> fullSpeedText;
    engine::Ref<engine::RichTextLabel> fullDurationText;
    engine::Ref<engine::RichTextLabel> partialDurationText;
    // Both words are used as localization keys; without a LocalizationManager the key itself is
    // displayed.
    std::string singularSeconds = "second";
    std::string pluralSeconds = "seconds";
    std::vector<std::string> fullSpeedIds;
    std::int32_t minSpeed = 1;
    std::int32_t maxSpeed = 3;
    // Must not exceed maxDuration, since std::clamp is undefined for reversed limits.
    float minDuration = 1;
    float maxDuration = 99;
  };
  Fields fields;

  void Initialize(std::shared_ptr<BlockData> data, engine::Ref<engine::RectTransform> openTransform,
                  engine::Ref<engine::RectTransform> closeTransform) override;
  engine::Routine OpenPopupAsync() override;
  // Duration + count within minDuration .. maxDuration.
  void ChangeDuration(std::int32_t count);

  void CopyEditorFields(const engine::Component& source) override {
    DetailPopup::CopyEditorFields(source);
    // The cast is unchecked, so source has to be a MovementBlockDetail.
    fields = static_cast<const MovementBlockDetail&>(source).fields;
  }

 private:
  // Needs a record; both callers test data_ before calling it.
  void ShowDuration();
};

}  // namespace quor
