#pragma once

#include <optional>
#include <string>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace quor {

// The delete button of one item of a bound list of user actions: it learns its action's id through
// its binding (usually the item's "Id") and, when pressed, deletes that action through the facade and
// removes the whole item from the screen at once. The list it sits in is not read again.
class BoundDeleteButton : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    // The item that disappears with its action; the button's own object when unset.
    engine::Ref<engine::SceneObject> item;
  };
  Fields fields;

  // The id of the item's user action; none while the bound value is no text.
  const std::optional<std::string>& actionId() const { return actionId_; }  // NOLINT(readability-identifier-naming)

  // With an id, deletes that action through the facade and destroys the item; without one, nothing.
  void DeleteUserActionPressed();

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // Takes the new value as the id when it is a text, and none otherwise.
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  std::optional<std::string> actionId_;
};

}  // namespace quor
