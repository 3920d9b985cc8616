#include "app/foundation/ui/BoundGraphicColor.h"

#include "engine/core/Log.h"

namespace quor {

void BoundGraphicColor::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  _graphic = engine::Ref<engine::Graphic>(GetComponent<engine::Graphic>());
  if (!_graphic)
    engine::Log::Error("BoundGraphicColor on '{}' has no UI graphic on its object; it shows nothing.", Name());
}

void BoundGraphicColor::OnTargetPropertyChanged(const engine::Value& sender,
                                                const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  engine::Graphic* graphic = _graphic.Get();
  if (!graphic || e.NewValue.Kind() != engine::ValueKind::Color) return;
  graphic->Color(e.NewValue.As<engine::Color>());
}

}  // namespace quor
