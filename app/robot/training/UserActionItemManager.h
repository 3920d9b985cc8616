#pragma once

#include <string>

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// One item of a list of user actions that holds its action's id itself (set on the item, not
// bound). Its delete button deletes the action through the facade and removes the item at once.
class UserActionItemManager : public Lumard::Binding::BindableComponentBase {
 public:
  struct Fields {
    std::string id;                                      // the item's user action
    engine::Ref<engine::RichTextLabel> userActionName;   // the label of the action's name
    engine::Ref<engine::Button> deleteUserActionButton;  // pressing it calls DeleteUserActionPressed
  };
  Fields fields;
  ENGINE_COPY_FIELDS(UserActionItemManager, fields)

  // Deletes the item's action through the facade (which checks the id) and destroys the item's object.
  void DeleteUserActionPressed();

 protected:
  // Listens to the delete button.
  void OnStart() override;
  void OnDestroy() override;

 private:
  // The button listened to, so that the listener is removed from the same one.
  engine::Ref<engine::Button> listenedButton_;
};

}  // namespace quor
