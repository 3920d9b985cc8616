/*
 * Sets up the palette's pages at the start and then shows the first. Switching pages toggles their
 * objects, so hidden pages keep their spawners.
 */
#include "app/coding/editor/drag/SpawnersHolder.h"

namespace quor {

void SpawnersHolder::OnStart() {
  for (const auto& page : fields.spawners)
    if (page) page->Initialize();
  SetActiveSpawner(0);
}

void SpawnersHolder::SetActiveSpawner(std::int32_t index) {
  SetProperty(spawnerIndex_, index, "SpawnerIndex");
  // An index that matches no page hides them all: with 3 pages, index 3 or -1 leaves none active.
  for (size_t i = 0; i < fields.spawners.size(); ++i)
    if (fields.spawners[i]) fields.spawners[i]->GetSceneObject().SetActive(static_cast<std::int32_t>(i) == index);
}

void SpawnersHolder::Describe(engine::PropertyTableBuilder<SpawnersHolder>& table) {
  table.Base<Lumard::Binding::BindableSingleton<SpawnersHolder>>();
  table.Add("SpawnerIndex", &SpawnersHolder::SpawnerIndex);
}

}  // namespace quor
