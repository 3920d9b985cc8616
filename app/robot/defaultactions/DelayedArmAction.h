#pragma once

#include <string_view>

#include "app/robot/defaultactions/DefaultActionBase.h"

namespace quor {

// Base of the pick-up and release moves, whose two middle waits are editor fields. A delay that is
// not positive is skipped: the next step follows in the same frame.
class DelayedArmAction : public DefaultActionBase {
 public:
  // Editor fields, in seconds.
  struct Fields {
    float firstDelay = 0.2f;
    float secondDelay = 0.5f;
  };
  Fields fields;

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  explicit DelayedArmAction(std::string_view id) : DefaultActionBase(id) {}

  MoveDelays Delays() const override { return {0, fields.firstDelay, fields.secondDelay}; }
};

}  // namespace quor
