#pragma once

#include <optional>
#include <string>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// A bound label that localizes its value and may set it into a localized frame. A text value is a
// key and becomes its localized text; any other value shows its own text form, not localized; none
// gives the empty text with emptyOnNull and leaves the label as it is otherwise. A blank result
// shows an empty label; otherwise, with a base key, the label shows the base key's localized text
// with every occurrence of the placeholder replaced by the result ("{0} points"), and the result
// alone without one.
class BoundLocalizeStyledText : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    std::string baseLocalizationKey;  // blank for none
    std::string baseLocalizationPlaceholder = "{0}";
  };
  Fields fields;

  // The text shown for the value, or none when the label keeps what it shows.
  std::optional<std::string> TextOf(const engine::Value& value) const;

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // Takes the label of this object; a view without one, or a base key with an empty placeholder,
  // is reported.
  void OnCreate() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::RichTextLabel> _text;
};

}  // namespace quor
