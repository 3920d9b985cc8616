#pragma once

#include <optional>
#include <string>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "app/foundation/cache/ui/RemoteImageView.h"
#include "engine/async/Task.h"

namespace Lumard::Cache::UI {

// A bound view that shows what its bound value holds: a sprite, a texture, or the URL of an image
// fetched through the texture cache registered first. Only the URL bound last is shown: a load
// overtaken by a newer value is dropped when it finishes, as is one that finishes after the view
// was destroyed. A URL that yields no texture ends the loading state and keeps the previous image.
class BoundUIImage : public Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    engine::Ref<engine::SceneObject> loadingIndicator;  // shown while a URL loads; optional
  };
  Fields fields;

  void CopyEditorFields(const engine::Component& source) override;

  engine::Image* Image() const { return view_.Image(); }

 protected:
  // Creation: finds the image and the fitter on the object or below it.
  void OnCreate() override;
  // Enabling: once started, binds again so the current value is shown.
  void OnEnable() override;
  // Destruction: marks the view destroyed, then tears the binding down.
  void OnDestroy() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Binding::PropertyChangedExtendedEventArgs& e) override;

  // Starts loading the URL; the caller does not wait.
  void LoadRemoteImage(std::string path);
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  void SetLoading(bool loading) {
    if (!_destroyed) view_.SetLoading(loading, fields.loadingIndicator);
  }
  void UpdateAspect() { view_.UpdateAspect(); }
  void SetError() { SetLoading(false); }

 private:
  // A member coroutine: it never resumes once the view is destroyed.
  engine::Task<void> Load(std::string path);

  RemoteImageView view_;
  bool _destroyed = false;
  std::optional<std::string> currentRemoteRequestPath;  // NOLINT(readability-identifier-naming): the system's own name
};

}  // namespace Lumard::Cache::UI
