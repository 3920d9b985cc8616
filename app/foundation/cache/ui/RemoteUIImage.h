#pragma once

#include <cstdint>
#include <string>

#include "app/foundation/cache/ui/RemoteImageView.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace Lumard::Cache::UI {

// Shows the image at one URL, fetched through the texture cache registered first when the component
// starts; LoadRemoteImage shows another. Only the load asked for last sets the image, however the
// loads finish. A URL that yields no texture ends the loading state and keeps the previous image.
class RemoteUIImage : public engine::Component {
 public:
  struct Fields {
    std::string imageRemoteUrl;                         // the URL to show
    engine::Ref<engine::SceneObject> loadingIndicator;  // shown while the URL loads; optional
  };
  Fields fields;

  // Starts loading the URL; the caller does not wait.
  virtual void LoadRemoteImage(std::string path);

  void CopyEditorFields(const engine::Component& source) override;
  engine::Image* Image() const { return view_.Image(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void SetSprite(std::shared_ptr<engine::Sprite> sprite) { view_.Show(std::move(sprite), fields.loadingIndicator); }
  void SetLoading(bool loading) { view_.SetLoading(loading, fields.loadingIndicator); }
  void UpdateAspect() { view_.UpdateAspect(); }

 private:
  void SetError() { SetLoading(false); }
  // A member coroutine: it never resumes once the component is destroyed.
  engine::Task<void> Load(std::string path, std::uint64_t request);

  RemoteImageView view_;
  std::uint64_t requests_ = 0;
};

}  // namespace Lumard::Cache::UI
