#pragma once

namespace engine {

// Implemented by components that size their own rect from what its content asks for (size and
// aspect fitters). A layout group on the same object runs them before it places its children, so
// the children are placed in the final rect whatever the order of the components.
class ILayoutSelfController {
 public:
  virtual ~ILayoutSelfController() = default;
  // Sets the object's own rect; applying it again without a change changes nothing.
  virtual void SetLayoutSelf() = 0;
};

}  // namespace engine
