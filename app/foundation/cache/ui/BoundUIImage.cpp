/*
 * Routes each new bound value to the image: sprites and textures are shown at once, while text
 * starts a load that shows its texture later. The two paths meet in SetSprite, and
 * currentRemoteRequestPath ties them together: it names the load still wanted, and a finished load
 * that no longer matches it is ignored.
 */
#include "app/foundation/cache/ui/BoundUIImage.h"

#include "app/foundation/cache/AssetCacheGeneralManager.h"
#include "app/foundation/cache/Extensions.h"

namespace Lumard::Cache::UI {

void BoundUIImage::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundUIImage&>(source).fields;
}

void BoundUIImage::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  view_.Find(GetSceneObject());
}

void BoundUIImage::OnEnable() {
  SingleBoundBehaviour::OnEnable();
  ResetBinding();
}

// Marked here rather than in the binding's teardown: a re-enabled view tears its binding down too, to
// bind again, and must go on showing its loads.
void BoundUIImage::OnDestroy() {
  _destroyed = true;
  SingleBoundBehaviour::OnDestroy();
}

void BoundUIImage::OnTargetPropertyChanged(const engine::Value& sender,
                                           const Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  const engine::Value& v = e.NewValue;
  if (v.Kind() == engine::ValueKind::Shared) {
    // An empty pointer counts as no match, so a null sprite or texture falls through to the
    // emptyOnNull case below.
    if (auto sprite = v.TryAs<std::shared_ptr<engine::Sprite>>(); sprite && *sprite) {
      SetSprite(*sprite);
      return;
    }
    if (auto texture = v.TryAs<std::shared_ptr<engine::Texture>>(); texture && *texture) {
      SetSprite(Extensions::ConvertToSprite(*texture));
      return;
    }
  }
  if (v.Kind() == engine::ValueKind::Text) {
    LoadRemoteImage(v.As<std::string>());
    return;
  }
  if (binding.emptyOnNull) {
    // Forgetting the path first keeps a load still in flight from filling the cleared image.
    currentRemoteRequestPath.reset();
    view_.Clear(fields.loadingIndicator);
  }
}

void BoundUIImage::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  currentRemoteRequestPath.reset();  // a load still in flight is ignored when it finishes
  view_.Show(std::move(sprite), fields.loadingIndicator);
}

void BoundUIImage::LoadRemoteImage(std::string path) { Load(std::move(path)).Forget(); }

engine::Task<void> BoundUIImage::Load(std::string path) {
  SetLoading(true);
  // Must be set before the wait, since the check after it compares against this. With A and then B
  // requested, A finds B here and stops, whichever finishes first.
  currentRemoteRequestPath = path;
  std::shared_ptr<engine::Texture> texture =
      co_await AssetCacheGeneralManager::GetAssetAsync<engine::Texture>(path, std::nullopt, false);
  // Leaves the indicator alone, because the loading state now belongs to the newer request.
  if (_destroyed || currentRemoteRequestPath != path) co_return;
  if (!texture || texture->IsDestroyed()) {
    SetLoading(false);
    co_return;
  }
  SetSprite(Extensions::ConvertToSprite(texture));
}

}  // namespace Lumard::Cache::UI
