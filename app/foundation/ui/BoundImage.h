#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "app/foundation/cache/ui/RemoteImageView.h"

namespace Morvane::Sorvanto::UI::Misc {

// Shows a bound sprite on the first image of its object or its children: with `resize` the view's
// own rectangle takes the pixel size of the sprite's texture, and a fitter there takes the sprite's
// aspect ratio. Anything else, with emptyOnNull, clears and disables the image; a later sprite
// enables it again. Once destroyed it ignores every value.
class BoundImage : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    engine::Ref<engine::SceneObject> loadingIndicator;  // hidden when a sprite is shown; optional
    bool resize = false;
  };
  Fields fields;

  engine::Image* Image() const { return view_.Image(); }
  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  Lumard::Cache::UI::RemoteImageView view_;
  bool _destroyed = false;
};

}  // namespace Morvane::Sorvanto::UI::Misc
