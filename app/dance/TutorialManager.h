#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/async/Task.h"

namespace quor {

// The dance tutorial page over the steps, with its video. The step machine's Back closes it first.
class TutorialManager : public Lumard::Binding::BindableComponentBase {
 public:
  bool IsTutorialPage() const { return isTutorialPage_; }
  void IsTutorialPage(bool value) { SetProperty(isTutorialPage_, value, "IsTutorialPage"); }
  // Whether a tutorial video is open on the page.
  bool IsMediaOpen() const { return isMediaOpen_; }
  void IsMediaOpen(bool value) { SetProperty(isMediaOpen_, value, "IsMediaOpen"); }
  // Stops and closes the open tutorial video.
  engine::Task<void> StopAsync();

  ENGINE_DESCRIBED(TutorialManager)

 private:
  bool isTutorialPage_ = false;
  bool isMediaOpen_ = false;
};

}  // namespace quor
