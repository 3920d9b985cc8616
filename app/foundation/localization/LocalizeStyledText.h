#pragma once

#include "app/foundation/localization/LocalizeBase.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Shows the text of its key on the rich-text label of its own object, in the current language.
class LocalizeStyledText : public LocalizeBase {
 public:
  // The label, taken from this object when the component is created; null when the object has none.
  engine::RichTextLabel* TextMesh() const { return textMesh_.Get(); }

  // Sets the label's text to the key's text.
  void UpdateLocalization() override;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::RichTextLabel> textMesh_;
};

}  // namespace quor
