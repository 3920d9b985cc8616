/*
 * Turns a fighter status that arrives through the binding into a material colour. ColorOf is a
 * fixed mapping without state, and the change handler writes its result to the renderer found at
 * start-up.
 */
#include "app/games/boxing/ChangeMeshColorOnStatus.h"

namespace Morvane::Quor::Boxing {

engine::Color ChangeMeshColorOnStatus::ColorOf(BoxingEntityStatus status) {
  switch (status) {
    case BoxingEntityStatus::LeftParry:
    case BoxingEntityStatus::RightParry:
    case BoxingEntityStatus::BothParry: return {0, 0, 1, 1};
    case BoxingEntityStatus::LeftHit: return {1, 0, 0, 1};
    case BoxingEntityStatus::RightHit: return {1, 0, 1, 1};
    case BoxingEntityStatus::SuperHit: return {0, 0, 0, 1};
    case BoxingEntityStatus::Stunned: return {1, 0.92156863f, 0.015686275f, 1};
    case BoxingEntityStatus::Recovery: return {0.5f, 0.5f, 0.5f, 1};
    // None leaves the switch and gets the white below, as does a value outside the enum.
    case BoxingEntityStatus::None: break;
  }
  return {1, 1, 1, 1};
}

void ChangeMeshColorOnStatus::OnStart() {
  // The renderer is fetched before the base start, because a status delivered during binding would
  // otherwise find no renderer and its colour would be lost.
  renderer_ = engine::Ref<engine::MeshRenderer>(GetComponent<engine::MeshRenderer>());
  SingleBoundBehaviour::OnStart();
}

void ChangeMeshColorOnStatus::OnTargetPropertyChanged(const engine::Value& sender,
                                                      const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  const std::optional<BoxingEntityStatus> status = e.NewValue.TryAs<BoxingEntityStatus>();
  if (!status) return;
  if (engine::MeshRenderer* renderer = renderer_.Get()) renderer->GetMaterial().SetColor("_Color", ColorOf(*status));
}

}  // namespace Morvane::Quor::Boxing
