#include "app/scenes/SceneCatalog.h"

namespace quor {

engine::SceneList BuildSceneList() {
  engine::SceneList list;
  list.Add("Home", [](const engine::Scene&) {});
  return list;
}

}  // namespace quor
