#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// Shows a profile's icon: bound to an icon id (a profile's ProfileIconId), it puts that icon into the
// image on its own object. An id without an icon shows no picture.
class ProfileIconImage : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 protected:
  void OnCreate() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Ref<engine::Image> image_;
};

}  // namespace quor
