#pragma once

#include <cstdint>
#include <vector>

#include "app/coding/editor/drag/SpawnersDrawer.h"
#include "app/foundation/binding/BindableSingleton.h"
#include "engine/scene/Ref.h"

namespace quor {

// The palette: its pages, of which one is shown at a time.
class SpawnersHolder : public Lumard::Binding::BindableSingleton<SpawnersHolder> {
 public:
  struct Fields {
    std::vector<engine::Ref<SpawnersDrawer>> spawners;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const SpawnersHolder&>(source).fields;
  }

  // The page shown ("SpawnerIndex").
  std::int32_t SpawnerIndex() const { return spawnerIndex_; }
  // Shows page `index` and hides the others.
  void SetActiveSpawner(std::int32_t index);
  // The pages.
  const std::vector<engine::Ref<SpawnersDrawer>>& Spawners() const { return fields.spawners; }

  ENGINE_DESCRIBED(SpawnersHolder)

 protected:
  void OnStart() override;

 private:
  std::int32_t spawnerIndex_ = 0;
};

}  // namespace quor
