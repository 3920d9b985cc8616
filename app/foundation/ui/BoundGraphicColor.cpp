/*
 * Finds the graphic once at creation and writes each bound colour to it.
 */
#include "app/foundation/ui/BoundGraphicColor.h"

namespace quor {

void BoundGraphicColor::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  _graphic = FindOnOwnObject<engine::Graphic>("BoundGraphicColor", "UI graphic");
}

void BoundGraphicColor::OnTargetPropertyChanged(const engine::Value& sender,
                                                const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  engine::Graphic* graphic = _graphic.Get();
  // The kind is tested before the value is read as a colour; without a graphic, the value is
  // dropped.
  if (!graphic || e.NewValue.Kind() != engine::ValueKind::Color) return;
  graphic->Color(e.NewValue.As<engine::Color>());
}

}  // namespace quor
