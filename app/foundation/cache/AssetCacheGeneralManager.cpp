/*
 * Registers cache definitions and keeps one live component in a slot of the runtime context.
 * OnCreate fills the slot, OnDestroy empties it, and Instance reads it, giving null without a
 * context or a filled slot.
 */
#include "app/foundation/cache/AssetCacheGeneralManager.h"

#include "engine/core/RuntimeContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Lumard::Cache {

namespace {
// The slot of the live instance in the runtime context.
struct LiveRegistry {
  engine::Ref<AssetCacheGeneralManager> instance;
};
}  // namespace

AssetCacheGeneralManager* AssetCacheGeneralManager::Instance() {
  auto* context = engine::RuntimeContext::TryCurrent();
  if (!context) return nullptr;
  auto* slot = context->Store().Find<LiveRegistry>();
  return slot ? slot->instance.Get() : nullptr;
}

void AssetCacheGeneralManager::CopyEditorFields(const engine::Component& source) {
  fields = static_cast<const AssetCacheGeneralManager&>(source).fields;
}

void AssetCacheGeneralManager::OnCreate() {
  CacheRegistry& registry = CacheRegistry::Current();
  // Runs before the check for a live instance, so the definitions of a duplicate are registered
  // even though its object is then destroyed.
  for (const RemoteCacheDefinition& definition : fields.cacheDefinitions) registry.Register(definition);
  if (Instance()) {
    engine::Destroy(GetSceneObject());
    return;
  }
  engine::RuntimeContext::Current().Store().Get<LiveRegistry>().instance = engine::Ref<AssetCacheGeneralManager>(this);
  engine::MarkPersistent(GetSceneObject());
}

void AssetCacheGeneralManager::OnDestroy() {
  auto* slot = engine::RuntimeContext::Current().Store().Find<LiveRegistry>();
  // A duplicate destroyed in OnCreate also comes through here; without the comparison it would
  // clear the slot of the instance that lives on.
  if (slot && slot->instance.Get() == this) slot->instance = {};
}

void AssetCacheGeneralManager::OnAppPause(bool paused) {
  (void)paused;  // a pause and a resume both save
  // A duplicate not yet gone must not save a second time.
  if (Instance() != this) return;
  CacheRegistry::Current().SaveAll();
}

}  // namespace Lumard::Cache
