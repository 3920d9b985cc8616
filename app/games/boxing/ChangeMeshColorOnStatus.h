#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "app/games/boxing/BoxingEntityStatus.h"
#include "engine/math/Color.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/scene/Ref.h"

namespace Morvane::Quor::Boxing {

// Colours a fighter's mesh by its status (bound to the fighter's EntityStatus).
class ChangeMeshColorOnStatus : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  // The colour of a status.
  static engine::Color ColorOf(BoxingEntityStatus status);

 protected:
  // Takes the mesh renderer of its own object, then binds.
  void OnStart() override;
  // A fighter status sets the material's colour; values of other types are ignored.
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace Morvane::Quor::Boxing
