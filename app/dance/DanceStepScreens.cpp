#include "app/dance/DanceStepScreens.h"

namespace quor {

void DanceStepScreens::OnCreate() {
  DanceManagerV2* manager = fields.manager.Get();
  if (!manager) return;
  // Any change of the manager may be a step change; the screens only follow CurrentStep.
  connection_ = manager->PropertyChanged.Connect([this](Lumard::Binding::IBindingNotify*, const auto&) {
    if (DanceManagerV2* m = fields.manager.Get()) Show(m->CurrentStep());
  });
  Show(manager->CurrentStep());
}

void DanceStepScreens::OnDestroy() { connection_ = engine::ScopedConnection(); }

void DanceStepScreens::Show(DanceManagerV2::DanceStep step) {
  for (std::size_t i = 0; i < fields.screens.size(); ++i)
    if (engine::SceneObject* screen = fields.screens[i].Get())
      screen->SetActive(static_cast<int>(i) == static_cast<int>(step));
}

}  // namespace quor
