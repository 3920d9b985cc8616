#pragma once

#include <gtest/gtest.h>
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BindingFixtures.h"
#include "app/foundation/animation/AsyncAnimation.h"
#include "app/foundation/binding/BindingContextBase.h"
#include "app/foundation/binding/MultiStateBoundBehaviour.h"
#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/FrameJournal.h"
#include "support/LogWatcher.h"

namespace bound_fixtures {

// What happened, in order, each line tagged with the frame it happened in ("show Ann@3").
using Journal = testing_support::FrameJournal;

// A readable form of a delivered value.
inline std::string Text(const engine::Value& v) {
  if (v.IsNone()) return "<none>";
  if (auto s = v.TryAs<std::string>()) return *s;
  if (auto i = v.TryAs<int>()) return std::to_string(*i);
  if (auto p = v.TryAs<std::shared_ptr<binding_fixtures::Profile>>())
    return *p ? "profile " + (*p)->Name() : "<no profile>";
  if (v.AsObject<binding_fixtures::Manager>()) return "manager";
  return "<object>";
}

// A processor that journals its calls as "<name> set <t>"; an animation made with it runs for
// `duration` scaled seconds, one step per frame.
class JournalProcessor : public Lumard::Binding::IAnimationProcessor {
 public:
  JournalProcessor(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
  bool OverrideAnimationRoutine() const override { return false; }
  engine::Routine OverriddenAnimation(Lumard::Binding::AsyncAnimation*,
                                      std::shared_ptr<Lumard::Binding::AnimationStatus>) override {
    return {};
  }
  std::shared_ptr<Lumard::Binding::AnimationStatus> PrepareAnimationStart(Lumard::Binding::AsyncAnimation&) override {
    return nullptr;
  }
  void SetAnimationState(Lumard::Binding::AsyncAnimation&, const std::shared_ptr<Lumard::Binding::AnimationStatus>&,
                         float t) override {
    journal_->Add(fmt::format("{} set {}", name_, t));
  }

 private:
  Journal* journal_;
  std::string name_;
};

// A one-animation sequence of `target` through a journal processor.
inline Lumard::Binding::AsyncAnimationSequence Sequence(Journal& journal, engine::SceneObject& target,
                                                        const std::string& name, float duration) {
  Lumard::Binding::AsyncAnimation a;
  a.toAnimate = &target;
  a.duration = duration;
  a.animationProcessor = std::make_shared<JournalProcessor>(journal, name);
  Lumard::Binding::AsyncAnimationParallel group;
  group.animations.push_back(std::move(a));
  Lumard::Binding::AsyncAnimationSequence sequence;
  sequence.animations.push_back(std::move(group));
  return sequence;
}

// A view that journals every change it is handed as "show <new>" (or "show <old>-><new>").
class JournalView : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  Journal* journal = nullptr;
  bool withOld = false;
  // Runs inside OnTargetPropertyChanged, after the journal line.
  std::function<void(const Lumard::Binding::PropertyChangedExtendedEventArgs&)> during;
  int shown = 0;

  using SingleBoundBehaviour::OldContext;

 protected:
  void OnTargetPropertyChanged(const engine::Value&,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override {
    ++shown;
    journal->Add(withOld ? "show " + Text(e.OldValue) + "->" + Text(e.NewValue) : "show " + Text(e.NewValue));
    if (during) during(e);
  }
};

// A multi-state view that journals "state <n>" and "default".
class JournalStates : public Lumard::Binding::BindingBehaviours::MultiStateBoundBehaviour {
 public:
  Journal* journal = nullptr;
  std::vector<int> states;

 protected:
  void GoToState(int index) override {
    states.push_back(index);
    journal->Add("state " + std::to_string(index));
  }
  void SetDefaultState() override { journal->Add("default"); }
};

// Runs test code inside a frame: in the update and in the late-update phase.
class FrameScript : public engine::Component {
 public:
  std::function<void()> update;
  std::function<void()> lateUpdate;

 protected:
  void OnUpdate() override {
    if (update) std::exchange(update, nullptr)();
  }
  void OnLateUpdate() override {
    if (lateUpdate) std::exchange(lateUpdate, nullptr)();
  }
};

inline engine::Ref<Lumard::Binding::IBindingNotify> NotifyRef(Lumard::Binding::IBindingNotify& n) {
  return engine::Ref<Lumard::Binding::IBindingNotify>(&n);
}

// A fresh context on 0.25 s frames with one manager already created and started.
class BoundTest : public ::testing::Test {
 protected:
  BoundTest() : player(0.25) {
    manager = &engine::CreateObject("manager").AddComponent<binding_fixtures::Manager>();
    script = &engine::CreateObject("script").AddComponent<FrameScript>();
    target = &engine::CreateObject("animated");
    player.Step();
  }

  // A view on a new object under `parent`, configured by `init` before its creation callbacks.
  JournalView& MakeView(const std::string& name, engine::Transform* parent,
                        const std::function<void(JournalView&)>& init = {}) {
    engine::SceneObject& object = engine::CreateObject(name, parent);
    return object.AddComponent<JournalView>([&](JournalView& v) {
      v.journal = &journal;
      if (init) init(v);
    });
  }
  // A binding-context holder on a new object under `parent`.
  Lumard::Binding::BindingBehaviours::BindingContextBase& MakeContext(const std::string& name,
                                                                      engine::Transform* parent = nullptr) {
    return engine::CreateObject(name, parent).AddComponent<Lumard::Binding::BindingBehaviours::BindingContextBase>();
  }

  Journal journal;
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  binding_fixtures::Manager* manager = nullptr;
  FrameScript* script = nullptr;
  engine::SceneObject* target = nullptr;
};

using Lines = std::vector<std::string>;

}  // namespace bound_fixtures
