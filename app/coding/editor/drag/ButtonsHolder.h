#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace quor {

// The palette's tab buttons: the chosen tab is opaque, the others faded.
class ButtonsHolder : public engine::Component {
 public:
  struct Fields {
    float inactiveAlpha = 0.5f;
    float activeAlpha = 1.0f;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(ButtonsHolder, fields)

  // Makes tab `index` the opaque one.
  void SetActiveButton(std::int32_t index);
  // Shows or hides one tab.
  void SetButtonEnabled(std::int32_t index, bool enabled);

 protected:
  void OnStart() override;

 private:
  std::vector<engine::Ref<engine::CanvasGroup>> buttons_;
};

}  // namespace quor
