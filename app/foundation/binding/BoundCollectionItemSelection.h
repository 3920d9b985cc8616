#pragma once

#include "app/foundation/binding/IBoundCollectionAware.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Lumard::Binding::BindingBehaviours {

class BoundCollection;

// The element-side hook of a bound collection: selecting it raises the collection's OnItemSelected
// with the element's item. SelectItem is public so that a button's click can be wired to it.
class BoundCollectionItemSelection : public engine::Component, public Interfaces::IBoundCollectionAware {
 public:
  // Editor: meant to add SelectItem to a button on the same object at start-up.
  bool addActionToButtonOnStart = true;

  // Remembers the collection and the position of this element's item.
  void SetParentCollection(BoundCollection* collection, int itemIndex) override;
  // Selects this element's item; nothing before a collection was set or once it is destroyed.
  void SelectItem();

  void CopyEditorFields(const engine::Component& source) override {
    addActionToButtonOnStart = static_cast<const BoundCollectionItemSelection&>(source).addActionToButtonOnStart;
  }

 private:
  engine::Ref<BoundCollection> parentCollection_;
  int itemIndex_ = -1;
};

}  // namespace Lumard::Binding::BindingBehaviours
