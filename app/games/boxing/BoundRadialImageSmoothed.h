#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/async/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace Morvane::Quor::Boxing {

// A health gauge: a radial image whose fill follows a bound share (a fighter's
// PercentageEntityHealth) smoothly. Each change starts its own smoothing, which waits `delay` (not
// held by the pause) and then moves the fill from where it stands to the target over `time` seconds
// of unpaused match time; earlier smoothings keep running, and the one started last ends last.
class BoundRadialImageSmoothed : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    float time = 0.5f;   // s: duration of the fill animation
    float delay = 0.0f;  // s: wait before it starts
    bool invert = false;
  };
  Fields fields;

  void CopyEditorFields(const engine::Component& source) override {
    SingleBoundBehaviour::CopyEditorFields(source);
    fields = static_cast<const BoundRadialImageSmoothed&>(source).fields;
  }

 protected:
  // Takes the image of its own object.
  void OnCreate() override;
  // Changes start their smoothing directly: a new change must not stop the earlier ones.
  void OnWrappedTargetPropertyChanged(const engine::Value& sender,
                                      const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  engine::Routine Smooth(float target);

  engine::Ref<engine::Image> image_;
};

}  // namespace Morvane::Quor::Boxing
