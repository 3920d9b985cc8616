#pragma once

#include "app/foundation/binding/IBindingContext.h"
#include "app/foundation/binding/IBindingNotify.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Lumard::Binding::BindingBehaviours {

// A scene component that holds a binding context for the views below it: set in the editor to an
// observable component, or by code (a list sets each element's item here).
class BindingContextBase : public engine::Component, public Interfaces::IBindingContext {
 public:
  struct Fields {
    // An observable component that becomes the context at creation; may be empty.
    engine::Ref<IBindingNotify> bindableComponentContext;
  };
  // Editor fields.
  Fields fields;

  // Raised with (this, old, new) whenever the context is replaced by another object.
  Interfaces::BindingContextChangedEvent OnBindingContextChanged;

  // The context held now; a destroyed duplicate of a singleton manager reads as the registered
  // instance.
  engine::Value BindingContext() const override;
  // Stores a context that is not the very object held already and announces it; the same object
  // again changes nothing.
  void BindingContext(engine::Value value) override;
  void SubscribeOnBindingContextChanged(const BindingContextChangedHandler& handler) override {
    OnBindingContextChanged.Add(handler);
  }
  void UnsubscribeOnBindingContextChanged(const BindingContextChangedHandler& handler) override {
    OnBindingContextChanged.Remove(handler);
  }

  ENGINE_COPY_FIELDS(BindingContextBase, fields)

 protected:
  // Creation: the editor-assigned component, when it is alive, becomes the context (unannounced:
  // nobody can have subscribed yet); a destroyed duplicate of a singleton manager stands for the
  // registered instance.
  void OnCreate() override;

 private:
  engine::Value bindingContext_;
};

}  // namespace Lumard::Binding::BindingBehaviours
