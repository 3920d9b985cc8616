#pragma once

#include "engine/async/Task.h"

namespace quor {

// One step of the dance scene, asked for consent before every move away from it.
class IDanceStepBehaviour {
 public:
  virtual ~IDanceStepBehaviour() = default;
  // True lets the manager move forward; false keeps the step (which may have started other work).
  virtual engine::Task<bool> GoNext() = 0;
  // The same for moving backward.
  virtual engine::Task<bool> GoBack() = 0;
  // The step became current.
  virtual void Setup() = 0;
  // The step stopped being current.
  virtual void Close() = 0;
};

}  // namespace quor
