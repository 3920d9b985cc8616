/*
 * Converts the bound value to a single-precision fraction, inverts it if configured, and writes it
 * to the image taken at creation.
 */
#include "app/foundation/ui/BoundRadialImage.h"

namespace quor {

float BoundRadialImage::FractionOf(const engine::Value& value) {
  switch (value.Kind()) {
    case engine::ValueKind::Float: return value.As<float>();
    case engine::ValueKind::Double: return static_cast<float>(value.As<double>());
    default: return 0;
  }
}

void BoundRadialImage::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundRadialImage&>(source).fields;
}

void BoundRadialImage::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  _image = FindOnOwnObject<engine::Image>("BoundRadialImage", "UI image");
}

void BoundRadialImage::OnTargetPropertyChanged(const engine::Value& sender,
                                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  engine::Image* image = _image.Get();
  if (!image) return;
  const float x = FractionOf(e.NewValue);
  // Inversion comes after the conversion: 0.25 fills 0.75, and a value that is no fraction counts
  // as 0 and so fills the image completely when inverted.
  image->FillAmount(fields.invert ? 1 - x : x);
}

}  // namespace quor
