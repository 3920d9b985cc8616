#pragma once

#include <string_view>

#include "app/robot/defaultactions/DefaultActionBase.h"

namespace quor {

// Base of the four hidden drive moves: both wheels turn for the editor's motion duration and then
// stop; the move counts as ended DELAY_BEGIN after that. They start driving at once, without the
// arm moves' opening rest and wait.
class HiddenDriveAction : public DefaultActionBase {
 public:
  // Editor field: how long the wheels turn, in seconds.
  struct Fields {
    float motionDuration = 0;
  };
  Fields fields;

  bool Hidden() const override { return true; }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  HiddenDriveAction(std::string_view id, float defaultMotionDuration) : DefaultActionBase(id) {
    fields.motionDuration = defaultMotionDuration;
  }

  MoveDelays Delays() const override { return {fields.motionDuration, 0, 0}; }
};

}  // namespace quor
