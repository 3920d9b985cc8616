#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace quor {

// The name page's confirm button: usable only while the typed profile name is 1 to 20 UTF-16 units
// long, and faded while it is not.
class EnableOnStringNotEmpty : public engine::Component {
 public:
  // The longest name a profile may have, in UTF-16 units.
  static constexpr size_t kMaxNameLength = 20;

  // Whether a profile may take this name: 1 to kMaxNameLength UTF-16 units.
  static bool IsAcceptedName(const std::string& name);

  // Re-evaluates the button from ProfileCreator.ProfileName.
  void ManageButton();

 protected:
  // Takes the button and the canvas group of its object and starts disabled, whatever the name.
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Apply(bool enabled);

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::CanvasGroup> group_;
  bool subscribed_ = false;
};

}  // namespace quor
