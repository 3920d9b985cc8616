/*
 * Loads a texture by URL and shows it as a sprite, numbering the requests so that only the newest
 * may touch the view after its wait.
 */
#include "app/foundation/cache/ui/RemoteUIImage.h"

#include "app/foundation/cache/AssetCacheGeneralManager.h"
#include "app/foundation/cache/Extensions.h"

namespace Lumard::Cache::UI {

void RemoteUIImage::CopyEditorFields(const engine::Component& source) {
  fields = static_cast<const RemoteUIImage&>(source).fields;
}

void RemoteUIImage::OnCreate() { view_.Find(GetSceneObject()); }

void RemoteUIImage::OnStart() { LoadRemoteImage(fields.imageRemoteUrl); }

// The number, unlike the path, also tells apart two loads of the same URL: after a second call
// requests_ is 2, so the load holding 1 gives up.
void RemoteUIImage::LoadRemoteImage(std::string path) { Load(std::move(path), ++requests_).Forget(); }

engine::Task<void> RemoteUIImage::Load(std::string path, std::uint64_t request) {
  SetLoading(true);
  std::shared_ptr<engine::Texture> texture =
      co_await AssetCacheGeneralManager::GetAssetAsync<engine::Texture>(path, std::nullopt, false);
  if (!view_.Image() || request != requests_) co_return;  // gone, or overtaken by a newer load
  if (!texture || texture->IsDestroyed()) {
    SetError();
    co_return;
  }
  SetSprite(Extensions::ConvertToSprite(texture));
}

}  // namespace Lumard::Cache::UI
