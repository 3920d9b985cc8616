#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace quor {

// Shows the profile icon whose id is the bound text: the image "Icons/<id>.png" of the asset folder,
// loaded without waiting. Only the icon asked for last is shown, and nothing is shown once the view
// is destroyed; with emptyOnNull the old icon is cleared at every change, while the new one loads.
// An id that is no plain file name (letters, digits, '-', '_') is refused with a log line.
class BoundProfileIcon : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  static constexpr std::string_view ICONS_PATH = "Icons";

  engine::Image* Image() const { return _image.Get(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  // A member coroutine: it never resumes once the view is destroyed.
  engine::Task<void> Load(std::string id, std::uint64_t request);

  engine::Ref<engine::Image> _image;
  std::uint64_t requests_ = 0;
};

}  // namespace quor
