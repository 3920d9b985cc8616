#include "app/foundation/binding/SingleBoundBehaviour.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Lumard::Binding::BindingBehaviours {

using Interfaces::IBindingContext;

namespace {

// The first binding context on the nearest ancestor that holds one (the view's own object is not
// searched: the view itself is a context there). Inactive ancestors count too: a view that is
// bound by code while its branch is hidden still finds its context.
IBindingContext* FindAncestorContext(const engine::SceneObject& object) {
  for (engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    if (auto* context = t->GetSceneObject().GetComponent<IBindingContext>()) return context;
  return nullptr;
}

}  // namespace

void SingleBoundBehaviour::OnStart() {
  if (!started_) BeginBinding();
}

void SingleBoundBehaviour::OnDisable() { SettleChange(); }

void SingleBoundBehaviour::OnDestroy() { EndBinding(); }

void SingleBoundBehaviour::BindingContext(engine::Value value) {
  Data::BindingTarget target(std::move(value), binding.bindingTarget.targetProperty);
  SetBindingTarget(std::move(target));
}

void SingleBoundBehaviour::SetBindingTarget(Data::BindingTarget newBindingTarget) {
  binding.bindingTarget.Unbind();
  oldContext_ = binding.bindingTarget.GetCurrentBaseObject();
  // Following the inherited context as well would let the ancestor's next change override the
  // target given here, and a target without a root would subscribe to the ancestor a second time.
  StopInheriting();
  binding.bindingTarget = std::move(newBindingTarget);
  BeginBinding();
}

void SingleBoundBehaviour::ResetBinding() {
  if (!started_) return;
  bool wasInheriting = inherited_;
  EndBinding();
  // The root an inherited context left in the target would otherwise be bound as the view's own,
  // and the view would stop following the ancestor.
  if (wasInheriting) binding.bindingTarget.targetObject = engine::Value();
  BeginBinding();
}

void SingleBoundBehaviour::BeginBinding() {
  if (!binding.audioSource) binding.audioSource = GetComponentInParent<engine::AudioSource>(true);
  binding.bindingTarget.ResolveDuplicate();
  if (binding.bindingTarget.targetComponent || !binding.bindingTarget.targetObject.IsNone()) {
    BindTarget();
    engine::Value root = binding.bindingTarget.GetCurrentBaseObject();
    engine::Value old = oldContext_;
    OnBindingContextChanged.Raise(this, old, root);
  } else {
    InheritContext();
  }
  started_ = true;
}

void SingleBoundBehaviour::EndBinding() {
  StopInheriting();
  binding.bindingTarget.Unbind();
}

void SingleBoundBehaviour::BindTarget() {
  binding.bindingTarget.Bind(
      Data::BindingTargetCallback::Bind(this, &SingleBoundBehaviour::OnWrappedTargetPropertyChanged));
}

void SingleBoundBehaviour::InheritContext() {
  // Never two subscriptions to an ancestor, whatever called this step before.
  StopInheriting();
  IBindingContext* context = FindAncestorContext(GetSceneObject());
  if (!context) return;
  inheritedContext_ = engine::Ref<IBindingContext>(context);
  context->SubscribeOnBindingContextChanged(
      BindingContextChangedHandler::Bind(this, &SingleBoundBehaviour::OnInheritedContextChanged));
  inherited_ = true;
  OnInheritedContextChanged(context, engine::Value(), context->BindingContext());
}

void SingleBoundBehaviour::StopInheriting() {
  // A context that has been destroyed took its subscriber list with it.
  if (IBindingContext* context = inheritedContext_.Get())
    context->UnsubscribeOnBindingContextChanged(
        BindingContextChangedHandler::Bind(this, &SingleBoundBehaviour::OnInheritedContextChanged));
  inheritedContext_.Reset();
  inherited_ = false;
}

void SingleBoundBehaviour::OnInheritedContextChanged(IBindingContext* sender, const engine::Value& oldContext,
                                                     const engine::Value& newContext) {
  if (!inherited_ || sender != inheritedContext_.Get()) return;
  // Copies: the values may belong to a raise that the re-binding below re-enters.
  engine::Value old = oldContext;   // NOLINT(performance-unnecessary-copy-initialization)
  engine::Value root = newContext;  // NOLINT(performance-unnecessary-copy-initialization)
  binding.bindingTarget.Unbind();
  binding.bindingTarget.targetObject = root;
  BindTarget();
  OnBindingContextChanged.Raise(this, old, root);
}

bool SingleBoundBehaviour::AnimatesBefore(const PropertyChangedExtendedEventArgs& e) const {
  return (binding.animateFromNull || !e.OldValue.IsNone()) && binding.animateBeforeChange.HasAnimation();
}

bool SingleBoundBehaviour::AnimatesAfter(const PropertyChangedExtendedEventArgs& e) const {
  return (binding.animateToNull || !e.NewValue.IsNone()) && binding.animateAfterChange.HasAnimation();
}

void SingleBoundBehaviour::OnWrappedTargetPropertyChanged(const engine::Value& sender,
                                                          const PropertyChangedExtendedEventArgs& e) {
  ++changeCount_;
  StopAllRoutines();
  animatedSender_.reset();
  animatedArgs_.reset();
  if (IsAlive() && GetSceneObject().ActiveInHierarchy() &&
      (binding.animateBeforeChange.HasAnimation() || binding.animateAfterChange.HasAnimation())) {
    StartRoutine(AnimatedPropertyChanged(sender, e));
    return;
  }
  ApplyAtOnce(sender, e);
}

void SingleBoundBehaviour::ApplyAtOnce(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e) {
  // Applied at once, the animations fire only their end events: listeners see them finish, as
  // they would after a played run, without a start that no step follows.
  if (AnimatesBefore(e)) binding.animateBeforeChange.AnimateImmediate(false, true);
  OnTargetPropertyChanged(sender, e);
  if (AnimatesAfter(e)) binding.animateAfterChange.AnimateImmediate(false, true);
}

engine::Routine SingleBoundBehaviour::AnimatedPropertyChanged(engine::Value sender,
                                                              PropertyChangedExtendedEventArgs e) {
  const uint64_t change = changeCount_;
  animatedSender_ = sender;
  animatedArgs_ = e;
  if (AnimatesBefore(e))
    co_await binding.animateBeforeChange.AnimateAsync(engine::Ref<engine::Component>(this), binding.audioSource);
  OnTargetPropertyChanged(sender, e);
  // A change delivered while this one was shown (the subclass set a watched property) has stopped
  // this routine and started its own; the stopped routine still runs up to its next wait, so it
  // must neither start the after-change animation nor forget the newer change.
  if (change != changeCount_) co_return;
  if (AnimatesAfter(e))
    co_await binding.animateAfterChange.AnimateAsync(engine::Ref<engine::Component>(this), binding.audioSource);
  if (change != changeCount_) co_return;
  animatedSender_.reset();
  animatedArgs_.reset();
}

void SingleBoundBehaviour::SettleChange() {
  if (!animatedArgs_) return;
  engine::Value sender = *std::move(animatedSender_);
  PropertyChangedExtendedEventArgs e = *std::move(animatedArgs_);
  animatedSender_.reset();
  animatedArgs_.reset();
  ++changeCount_;
  // Disabling the component alone leaves its routines running; the settled change must not be
  // shown a second time when its animation goes on.
  StopAllRoutines();
  // A view being destroyed only forgets the change: showing it would build or animate on objects
  // that are going away with it.
  if (!IsAlive()) return;
  ApplyAtOnce(sender, e);
}

}  // namespace Lumard::Binding::BindingBehaviours
