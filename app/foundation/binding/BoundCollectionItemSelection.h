#pragma once

#include "app/foundation/binding/IBoundCollectionAware.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace Lumard::Binding::BindingBehaviours {

class BoundCollection;

// The element-side hook of a bound collection: selecting it raises the collection's OnItemSelected
// with the element's item, by code or by a click of the element's button.
class BoundCollectionItemSelection : public engine::Component, public Interfaces::IBoundCollectionAware {
 public:
  // Editor: adds SelectItem to the click listeners of a button on the same object at start-up.
  bool addActionToButtonOnStart = true;

  // Remembers the collection and the position of this element's item.
  void SetParentCollection(BoundCollection* collection, int itemIndex) override;
  // Selects this element's item; nothing before a collection was set or once it is destroyed.
  void SelectItem();

  void CopyEditorFields(const engine::Component& source) override {
    addActionToButtonOnStart = static_cast<const BoundCollectionItemSelection&>(source).addActionToButtonOnStart;
  }

 protected:
  void OnStart() override;
  // Takes SelectItem off the button it was added to.
  void OnDestroy() override;

 private:
  engine::Ref<engine::Button> button_;
  engine::Ref<BoundCollection> parentCollection_;
  int itemIndex_ = -1;
};

}  // namespace Lumard::Binding::BindingBehaviours
