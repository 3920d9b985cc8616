#pragma once

#include <string>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Shows a bound number of seconds (whole or not) as a duration through a time-span format pattern
// of the shared text module ("mm\\:ss", "%h\\:mm\\:ss\\.ff"); the seconds are rounded to the nearest
// millisecond, halves away from zero. Any other value, or none, shows an empty text.
class BoundTimerText : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    std::string formatString;  // the duration pattern
  };
  Fields fields;

  // The text shown for the value.
  std::string TextOf(const engine::Value& value) const;

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnCreate() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::RichTextLabel> _text;
};

}  // namespace quor
