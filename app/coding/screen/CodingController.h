#pragma once

#include <array>

#include "app/coding/kit/UIAnimator.h"
#include "app/coding/screen/ControllerBase.h"

namespace quor {

// The coding screen's controller: its six zones jump out at the start and slide in, each after its
// own delay; a scene change slides them out and fades the background together, then loads the scene.
class CodingController : public ControllerBase {
 public:
  struct Fields {
    engine::Ref<UIAnimator> bottomZone;
    engine::Ref<UIAnimator> left;
    engine::Ref<UIAnimator> codingText;
    engine::Ref<UIAnimator> saveButton;
    engine::Ref<UIAnimator> openButton;
    engine::Ref<UIAnimator> blocksZone;
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    ControllerBase::CopyEditorFields(source);
    fields = static_cast<const CodingController&>(source).fields;
  }

  // Waits for the disappearing sound's frame, the background fade and the six zones' slide out
  // together, then loads scene `index` at once.
  engine::Routine ChangeSceneAsync(int index) override;

 protected:
  // Starts the appearing sound's wait and puts each zone out, then slides it in.
  void StartUp() override;

 private:
  // The six zones in their fixed order.
  std::array<engine::Ref<UIAnimator>, 6> Zones() const;
};

}  // namespace quor
