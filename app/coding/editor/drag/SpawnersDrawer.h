#pragma once

#include <optional>
#include <vector>

#include "app/coding/editor/drag/Spawner.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace quor {

// One page of the palette: it makes its spawners from the templates, and a fresh copy of a spawner
// in its place whenever one is dragged away.
class SpawnersDrawer : public engine::Component {
 public:
  struct Fields {
    std::vector<engine::Template> spawners;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(SpawnersDrawer, fields)

  // The live spawners of the page.
  std::vector<engine::Ref<Spawner>> children;

  // Makes one spawner from each template, in order.
  void Initialize();
  // A copy of the live `spawner` at its sibling place, with a new record.
  void CreateSpawner(Spawner& spawner);
  // Sets up a made spawner under the page and, when a place is given, moves it there.
  void InitializeSpawner(Spawner& spawner, std::optional<int> place);
  // Takes a destroyed spawner out of `children`.
  void Forget(Spawner& spawner);
};

}  // namespace quor
