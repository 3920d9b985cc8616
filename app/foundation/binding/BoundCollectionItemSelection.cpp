/*
 * Passes a click on the element's button, or a direct call, on to the collection as an item index,
 * which the collection itself checks against its current items.
 */
#include "app/foundation/binding/BoundCollectionItemSelection.h"

#include "app/foundation/binding/BoundCollection.h"

namespace Lumard::Binding::BindingBehaviours {

void BoundCollectionItemSelection::SetParentCollection(BoundCollection* collection, int itemIndex) {
  parentCollection_ = engine::Ref<BoundCollection>(collection);
  itemIndex_ = itemIndex;
}

void BoundCollectionItemSelection::OnStart() {
  if (!addActionToButtonOnStart) return;
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  // Remembered only when a listener is about to be added, so OnDestroy leaves alone a button this
  // component never hooked.
  button_ = button;
  button->onClick.AddListener(this, &BoundCollectionItemSelection::SelectItem);
}

void BoundCollectionItemSelection::OnDestroy() {
  if (engine::Button* button = button_.Get())
    button->onClick.RemoveListener(this, &BoundCollectionItemSelection::SelectItem);
}

void BoundCollectionItemSelection::SelectItem() {
  // The element may outlive its collection until the end of the frame.
  if (BoundCollection* collection = parentCollection_.Get()) collection->SelectItemIndex(itemIndex_);
}

}  // namespace Lumard::Binding::BindingBehaviours
