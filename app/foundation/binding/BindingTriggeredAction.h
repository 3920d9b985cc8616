#pragma once

#include "app/foundation/binding/MultiBindingTrigger.h"
#include "engine/events/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Lumard::Binding {

// A scene component that turns the reports of a combination of triggers into an editor-wired event
// taking the status (show a panel while connected, play a sound when the score passes 10).
class BindingTriggeredAction : public engine::Component {
 public:
  struct Fields {
    // The combination whose reports are passed on.
    Data::MultiBindingTrigger bindingTrigger;
    // Pass on only true statuses.
    bool triggerOnlyOnTrue = false;
    // Pass on the first report of the component's life and no other.
    bool triggerOnlyOnce = false;
    // Raised with the status of each report passed on.
    engine::EditorEvent<bool> onBindingTriggered;
  };
  // Editor fields.
  Fields fields;

  // A report of the combination: passed on as onBindingTriggered(triggered), unless
  // triggerOnlyOnce is set and one was passed on already.
  void TriggerAction(Interfaces::IBindingTrigger* sender, bool triggered, const engine::Value& data);

  ENGINE_COPY_FIELDS(BindingTriggeredAction, fields)

 protected:
  void OnStart() override { BeginTrigger(); }
  void OnDestroy() override { EndTrigger(); }

  // Start-up: binds the combination with its own triggerOnlyOnTrue and without re-triggering.
  virtual void BeginTrigger();
  // Destruction: unbinds the combination.
  virtual void EndTrigger();

 private:
  bool triggeredOnce_ = false;
};

}  // namespace Lumard::Binding
