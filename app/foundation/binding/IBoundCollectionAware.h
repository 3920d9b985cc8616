#pragma once

namespace Lumard::Binding::BindingBehaviours {
class BoundCollection;
}

namespace Lumard::Binding::Interfaces {

// A component inside a list element that wants to know its collection and its item's position.
class IBoundCollectionAware {
 public:
  virtual ~IBoundCollectionAware() = default;

  // Called by the collection on every such component of a new element.
  virtual void SetParentCollection(BindingBehaviours::BoundCollection* collection, int itemIndex) = 0;
};

}  // namespace Lumard::Binding::Interfaces
