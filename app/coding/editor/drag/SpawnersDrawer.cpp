/*
 * Fills a palette page and keeps it full. Templates and dragged spawners are both instantiated
 * under the page and go through InitializeSpawner, which gives them a record and lists them in
 * children; a destroyed spawner leaves that list through Forget.
 */
#include "app/coding/editor/drag/SpawnersDrawer.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace quor {

void SpawnersDrawer::Initialize() {
  for (const auto& build : fields.spawners) {
    if (!build) continue;
    auto& object = engine::Instantiate(build, &GetTransform());
    if (auto* spawner = object.GetComponent<Spawner>()) {
      InitializeSpawner(*spawner, std::nullopt);
    } else {
      engine::Log::Error("A palette template makes no spawner.");
      engine::Destroy(object);
    }
  }
}

void SpawnersDrawer::CreateSpawner(Spawner& spawner) {
  int place = spawner.GetTransform().GetSiblingIndex();
  auto& copy = engine::Instantiate(spawner.GetSceneObject(), &GetTransform());
  if (auto* made = copy.GetComponent<Spawner>()) InitializeSpawner(*made, place);
}

void SpawnersDrawer::InitializeSpawner(Spawner& spawner, std::optional<int> place) {
  if (spawner.GetTransform().Parent() != &GetTransform()) spawner.GetTransform().SetParent(&GetTransform(), false);
  spawner.Initialize(*this);
  // The list follows creation, not display: a copy for sibling place 2 of 5 goes to the end of
  // children but is shown at place 2.
  children.emplace_back(&spawner);
  if (place) spawner.GetTransform().SetSiblingIndex(*place);
}

void SpawnersDrawer::Forget(Spawner& spawner) {
  // References that have already gone empty are swept out in the same pass.
  std::erase_if(children, [&](const engine::Ref<Spawner>& s) { return !s || s.Get() == &spawner; });
}

}  // namespace quor
