#pragma once

#include <string>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/values/Value.h"

namespace Lumard::Binding::BindingBehaviours {

// A bound view that shows its bound value as the text of the rich-text label on its own object.
// Numbers, dates and times and time spans are written in the device's regional culture (the text
// module's current culture), through `formatString` when one is set; every other value shows its
// own text form. A value of none clears the label only with emptyOnNull; otherwise the label keeps
// what it showed.
//
// The app's label views derive from it and override OnTargetPropertyChanged to compute their own
// text, which they write to `_text`.
class BoundStyledText : public SingleBoundBehaviour {
 public:
  struct Fields {
    // A .NET-style format pattern ("0.00", "N0", "dd/MM/yyyy", "mm\\:ss") for numbers, dates and
    // spans; empty or blank for none.
    std::string formatString;
  };
  Fields fields;

  // The text the view shows for `value`: the value written with `formatString` when the pattern is
  // set and the value takes one, else the value's own text form, in the current culture. A pattern
  // the value's type refuses is reported in the log and the value's own text form is used instead.
  std::string TextOf(const engine::Value& value) const;
  // The value's own text form in the current culture (a number as the culture writes it, a text as
  // it is), with no pattern.
  static std::string TextFormOf(const engine::Value& value);

  // Copies the base's editor fields, then this view's.
  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // Creation: finds the label (FindLabel) before the start-up binding delivers the first value.
  void OnCreate() override;
  // Creation step: `_text` becomes the rich-text label on the view's own object; a view without
  // one is a configuration error, reported in the log, and shows nothing.
  virtual void FindLabel();
  // Shows the new value (see TextOf); none clears the label only with emptyOnNull.
  void OnTargetPropertyChanged(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e) override;

  // The label this view writes to; subclasses write their own texts to it.
  engine::Ref<engine::RichTextLabel> _text;

 private:
  // The pattern and value kind last reported as refused.
  mutable std::string refusedPattern_;
  mutable engine::ValueKind refusedKind_ = engine::ValueKind::None;
};

}  // namespace Lumard::Binding::BindingBehaviours
