#include "app/foundation/binding/BoundCollection.h"

#include <exception>
#include <utility>

#include "app/foundation/binding/IBindingContext.h"
#include "app/foundation/binding/IBoundCollectionAware.h"
#include "engine/core/Log.h"

namespace Lumard::Binding::BindingBehaviours {

void BoundCollection::OnTargetPropertyChanged(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  if (e.NewValue.IsNone() && !binding.emptyOnNull) return;
  Cleanup();
  std::optional<std::vector<engine::Value>> items = e.NewValue.Items();
  if (!items) return;
  currentEnumerableObjects_ = std::move(items);
  // Populate works on its own copy: a selection or a rebuild raised from inside an element's
  // creation replaces the stored items.
  std::vector<engine::Value> snapshot = *currentEnumerableObjects_;
  Populate(snapshot);
}

void BoundCollection::Cleanup() {
  ++rebuilds_;
  std::vector<engine::Ref<engine::SceneObject>> elements = std::exchange(instantiatedElements_, {});
  for (const engine::Ref<engine::SceneObject>& element : elements)
    if (engine::SceneObject* object = element.Get()) engine::Destroy(*object);
  currentEnumerableObjects_.reset();
}

void BoundCollection::Populate(const std::vector<engine::Value>& items) {
  if (!fields.collectionElementTemplate) {
    engine::Log::Error("The bound collection \"{}\" has no element template; its {} items are not shown.", Name(),
                       items.size());
    return;
  }
  engine::Transform* root = fields.collectionRoot.Get();
  if (!root) {
    engine::Log::Error("The bound collection \"{}\" has no collection root; its {} items are not shown.", Name(),
                       items.size());
    return;
  }
  // Each element is told its item while this runs, and its views may react at once: one may publish
  // a new list (a rebuild inside this one, which then owns the elements) or destroy the collection
  // or its root. This population stops as soon as either happened, rather than add elements to a
  // list that is no longer its own or under a root that is going away.
  const uint64_t rebuild = ++rebuilds_;
  auto stillMine = [&] { return IsAlive() && rebuild == rebuilds_ && fields.collectionRoot.Get() == root; };
  try {
    for (size_t i = 0; i < items.size(); ++i) {
      engine::SceneObject& element = engine::Instantiate(fields.collectionElementTemplate, root);
      instantiatedElements_.push_back(engine::Ref<engine::SceneObject>(&element));
      if (!stillMine()) return;
      auto* context = element.GetComponent<Interfaces::IBindingContext>();
      if (!context) {
        engine::Log::Error(
            "An element of the bound collection \"{}\" has no binding context on its root; it can't show its item.",
            Name());
      } else {
        context->BindingContext(items[i]);
        if (!stillMine()) return;
      }
      for (auto* aware : element.GetComponentsInChildren<Interfaces::IBoundCollectionAware>()) {
        aware->SetParentCollection(this, static_cast<int>(i));
        if (!stillMine()) return;
      }
    }
  } catch (const std::exception& error) {
    engine::Log::Error("The bound collection \"{}\" stopped populating: {}", Name(), error.what());
  }
}

void BoundCollection::SelectItemIndex(int index) {
  if (!currentEnumerableObjects_ || index < 0 || static_cast<size_t>(index) >= currentEnumerableObjects_->size())
    return;
  engine::Value item = (*currentEnumerableObjects_)[static_cast<size_t>(index)];
  fields.OnItemSelected.Invoke(item);
}

}  // namespace Lumard::Binding::BindingBehaviours
