#include "app/foundation/binding/BoundCollectionItemSelection.h"

#include "app/foundation/binding/BoundCollection.h"

namespace Lumard::Binding::BindingBehaviours {

void BoundCollectionItemSelection::SetParentCollection(BoundCollection* collection, int itemIndex) {
  parentCollection_ = engine::Ref<BoundCollection>(collection);
  itemIndex_ = itemIndex;
}

void BoundCollectionItemSelection::SelectItem() {
  // The element may outlive its collection until the end of the frame.
  if (BoundCollection* collection = parentCollection_.Get()) collection->SelectItemIndex(itemIndex_);
}

}  // namespace Lumard::Binding::BindingBehaviours
