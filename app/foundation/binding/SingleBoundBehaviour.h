#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/foundation/animation/AsyncAnimationSequence.h"
#include "app/foundation/binding/BindingTarget.h"
#include "app/foundation/binding/IBindingContext.h"
#include "app/foundation/binding/PropertyChangedExtendedEventArgs.h"
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Lumard::Binding::BindingBehaviours {

// Base of every view bound to one value. At start-up it binds its binding target to the target's
// own root (an editor-assigned component or an object set by code) or, lacking one, to the context
// of the nearest ancestor that holds one, and follows that ancestor's later changes. Each delivered
// change reaches the subclass through OnTargetPropertyChanged, optionally wrapped in a before-change
// and an after-change animation. The view is a binding context itself: its root is announced to the
// views below it, so a whole subtree follows one object.
//
// Lifecycle: start-up runs BeginBinding (once; a view whose target was set by code before its
// start-up is bound already and is not bound a second time); disabling settles a change whose
// animation is in progress (SettleChange); destruction tears the binding down (EndBinding).
// Subclasses that override OnStart, OnDisable or OnDestroy call the base.
class SingleBoundBehaviour : public engine::Component, public Interfaces::IBindingContext {
 public:
  struct BindingFields {
    Data::BindingTarget bindingTarget;             // root component and path of the bound value
    bool emptyOnNull = false;                      // for subclasses: clear the view when the value becomes none
    bool animateFromNull = false;                  // play the before-change animation also when the old value is none
    AsyncAnimationSequence animateBeforeChange;    // played before the view shows the new value
    bool animateToNull = false;                    // play the after-change animation also when the new value is none
    AsyncAnimationSequence animateAfterChange;     // played after the view shows the new value
    engine::Ref<engine::AudioSource> audioSource;  // where the change animations play; found at start-up when unset
  };
  // Editor fields of every bound view; a subclass keeps its own beside these.
  BindingFields binding;

  // Announces a new root of this view's binding to the views that inherit from it.
  Interfaces::BindingContextChangedEvent OnBindingContextChanged;

  // The root object of the binding target (none while it has none); the bound value itself is
  // not exposed.
  engine::Value BindingContext() const override { return binding.bindingTarget.GetCurrentBaseObject(); }
  // Re-binds the current path on `value`: a new target with that root and no component reference,
  // handed to SetBindingTarget.
  void BindingContext(engine::Value value) override;
  void SubscribeOnBindingContextChanged(const BindingContextChangedHandler& handler) override {
    OnBindingContextChanged.Add(handler);
  }
  void UnsubscribeOnBindingContextChanged(const BindingContextChangedHandler& handler) override {
    OnBindingContextChanged.Remove(handler);
  }

  // Unbinds the current target, remembers its root as the old context, takes the new target and
  // runs BeginBinding again. A context inherited before is dropped first: the target given by code
  // wins (a target without a root inherits afresh).
  virtual void SetBindingTarget(Data::BindingTarget newBindingTarget);
  // Once the view has started: tears the binding down and binds again, so the value is delivered
  // anew (with a path). A view that inherited its context inherits it afresh.
  void ResetBinding();

  // Whether the start-up binding step has run.
  bool IsBindingStarted() const { return started_; }
  // Whether the view follows a context inherited from an ancestor.
  bool IsInheriting() const { return inherited_; }

  // Classes with editor fields of their own copy these too (call this base first).
  ENGINE_COPY_FIELDS(SingleBoundBehaviour, binding)

 protected:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Start-up step: finds the audio source when none is set, then binds the target to its own root
  // (delivering the current value at once) and announces that root, or inherits the nearest
  // ancestor's context; a view with neither stays unbound. Marks the view started.
  virtual void BeginBinding();
  // Teardown step: stops following an inherited context and unbinds the target.
  virtual void EndBinding();
  // Every delivered change: stops this view's routines (a change animation in progress stops
  // where it stands), then shows the change through AnimatedPropertyChanged when the object is
  // active and there is something to animate, or at once otherwise (animations at their end).
  virtual void OnWrappedTargetPropertyChanged(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e);
  // The change routine: before-change animation, OnTargetPropertyChanged, after-change animation.
  virtual engine::Routine AnimatedPropertyChanged(engine::Value sender, PropertyChangedExtendedEventArgs e);
  // Shows one change: `sender` is the root of the binding, e.PropertyName the path text,
  // e.OldValue and e.NewValue the values.
  virtual void OnTargetPropertyChanged(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e) = 0;
  // Disabling: a change whose animation is in progress is shown at once, and its routine stopped.
  virtual void SettleChange();

  // The root of the binding target that was replaced last.
  const engine::Value& OldContext() const { return oldContext_; }

  // For views that show their value on a component of their own object, found at creation: that
  // component, or none after the configuration error "<view> on '<object>' has no <what> on its
  // object; it shows nothing." in the log.
  template <class C>
  engine::Ref<C> FindOnOwnObject(std::string_view view, std::string_view what) const {
    C* found = GetComponent<C>();
    if (!found) ReportMissingOnOwnObject(view, what);
    return engine::Ref<C>(found);
  }

 private:
  // Whether the before- and after-change animations apply to this change.
  bool AnimatesBefore(const PropertyChangedExtendedEventArgs& e) const;
  bool AnimatesAfter(const PropertyChangedExtendedEventArgs& e) const;
  // Shows a change at once: before-change end state, the change, after-change end state.
  void ApplyAtOnce(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e);
  void ReportMissingOnOwnObject(std::string_view view, std::string_view what) const;
  void BindTarget();
  void InheritContext();
  void StopInheriting();
  // The inherited context changed: re-bind the same target on the new root and pass it on.
  void OnInheritedContextChanged(IBindingContext* sender, const engine::Value& oldContext,
                                 const engine::Value& newContext);

  engine::Value oldContext_;
  bool started_ = false;
  // The change whose animation is in progress.
  std::optional<engine::Value> animatedSender_;
  std::optional<PropertyChangedExtendedEventArgs> animatedArgs_;
  // Counts delivered changes, so that a change routine overtaken by a newer change (delivered while
  // it showed its own) leaves the newer one alone.
  uint64_t changeCount_ = 0;
  bool inherited_ = false;
  engine::Ref<IBindingContext> inheritedContext_;
};

}  // namespace Lumard::Binding::BindingBehaviours
