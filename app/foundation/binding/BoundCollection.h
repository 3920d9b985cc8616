#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/events/EditorEvent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace Lumard::Binding::BindingBehaviours {

// Shows a bound sequence of items as a list of UI elements: one copy of the element template per
// item under the collection root, each copy's root context set to its item, so the views inside the
// copy show that item. Every delivered sequence replaces all elements; the items are a snapshot, so
// changes made to a list in place show only once a new list is delivered.
class BoundCollection : public SingleBoundBehaviour {
 public:
  struct Fields {
    engine::Template collectionElementTemplate;     // the element to copy per item; its root holds a binding context
    engine::Ref<engine::Transform> collectionRoot;  // the parent of the copies
    // Raised with the selected item.
    engine::EditorEvent<engine::Value> OnItemSelected;
  };
  // Editor fields of the collection, beside the bound view's.
  Fields fields;

  // Raises OnItemSelected with the item at `index`; an index outside the current items is ignored.
  void SelectItemIndex(int index);

  // The items of the sequence shown last, in order; nothing while none is shown.
  const std::optional<std::vector<engine::Value>>& CurrentItems() const { return currentEnumerableObjects_; }
  // The elements made, in item order (those destroyed since read absent).
  const std::vector<engine::Ref<engine::SceneObject>>& InstantiatedElements() const { return instantiatedElements_; }

  // Copies the bound view's fields, then the collection's.
  void CopyEditorFields(const engine::Component& source) override {
    SingleBoundBehaviour::CopyEditorFields(source);
    fields = static_cast<const BoundCollection&>(source).fields;
  }

 protected:
  // Rebuilds the list from e.NewValue: none keeps the old elements unless emptyOnNull is set; a
  // value that is not a sequence empties the list.
  void OnTargetPropertyChanged(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e) override;
  // Removes every element (their destruction takes effect at once) and forgets the items.
  virtual void Cleanup();
  // Creates one element per item, in order; an error stops the population, keeping the elements
  // made so far, and so does a rebuild started from inside it or the end of the collection or of
  // its root.
  virtual void Populate(const std::vector<engine::Value>& items);

 private:
  std::optional<std::vector<engine::Value>> currentEnumerableObjects_;
  std::vector<engine::Ref<engine::SceneObject>> instantiatedElements_;
  // Counts clean-ups and populations, so that a population overtaken by another can tell.
  uint64_t rebuilds_ = 0;
};

}  // namespace Lumard::Binding::BindingBehaviours
