#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/foundation/animation/AsyncAnimationTrigger.h"
#include "app/foundation/animation/PlayAnimationOnStartup.h"
#include "app/foundation/animation/RectTransformAnimationFilter.h"
#include "app/foundation/achievements/AchievementBindingView.h"
#include "app/foundation/achievements/AchievementController.h"
#include "app/foundation/achievements/AchievementManager.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/achievements/MultiKeyAchievementChecker.h"
#include "app/foundation/achievements/MultiKeyDistinctAchievementChecker.h"
#include "app/foundation/achievements/SingleKeyAchievementChecker.h"
#include "app/foundation/audio/AddButtonClickSFXOnAllButtons.h"
#include "app/foundation/audio/AudioSFXManager.h"
#include "app/foundation/audio/ButtonClickSFX.h"
#include "app/foundation/audio/PlayAudioOnTrigger.h"
#include "app/foundation/binding/BindingContextBase.h"
#include "app/foundation/binding/BindingTriggeredAction.h"
#include "app/foundation/binding/BoundCollection.h"
#include "app/foundation/binding/BoundCollectionItemSelection.h"
#include "app/foundation/binding/BoundRectMultipartTransformMovement.h"
#include "app/foundation/binding/BoundRectTransformMovement.h"
#include "app/foundation/popups/BindableFixedPopupManager.h"
#include "app/foundation/profile/Icon.h"
#include "app/foundation/profile/ProfileCreator.h"
#include "app/foundation/profile/ProfileIconImage.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/profile/ProfilePopupManager.h"
#include "app/foundation/profile/ProfileSelection.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/foundation/popups/PopupManager.h"
#include "app/foundation/screen/GameManager.h"
#include "app/foundation/screen/RotatedAspectEnvelope.h"
#include "app/foundation/screen/RotatedImage.h"
#include "app/robot/BleRobot.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/coding/ProgramPlayer.h"
#include "app/foundation/binding/BoundStatusAnimation.h"
#include "app/foundation/binding/BoundStyledText.h"
#include "app/foundation/binding/BoundUIGraphics.h"
#include "app/foundation/localization/BoundLocalizedText.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "app/foundation/localization/LocalizeStyledText.h"
#include "app/foundation/localization/LocalizeUIImage.h"
#include "app/robot/defaultactions/DefaultActions.h"
#include "app/scenes/ConnectOnStart.h"
#include "app/scenes/ConsoleLabel.h"
#include "app/scenes/LedButton.h"
#include "app/scenes/NewProfileButton.h"
#include "app/scenes/ProfileStatusLabel.h"
#include "app/shell/calibration/CalibrationManager.h"
#include "app/scenes/BackToHomeButton.h"
#include "app/shell/calibration/CalibrationButton.h"
#include "app/shell/connection/BluetoothButton.h"
#include "app/shell/connection/BluetoothInfoText.h"
#include "app/shell/connection/ConnectionWaiter.h"
#include "app/shell/connection/RobotConnectionStatus.h"
#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/connection/BluetoothPopup.h"
#include "app/shell/home/MainPageManager.h"
#include "app/shell/home/HomeRobot.h"
#include "app/shell/home/WelcomePopup.h"
#include "app/shell/profile/EnableOnStringNotEmpty.h"
#include "app/shell/profile/IconsCarouselController.h"
#include "app/shell/profile/ProfilePageManager.h"
#include "app/scenes/RobotStateLabel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "support/LogWatcher.h"

namespace {

using namespace Lumard::Binding;
using namespace Lumard::Binding::BindingBehaviours;
using Lumard::Binding::Data::BindingTarget;
using Lumard::Binding::Data::BindingTrigger;
using Lumard::Binding::Data::MultiBindingTrigger;

// Converts to any member type, so that brace-initialising a struct with N of these compiles exactly
// when the struct has at least N members: the largest such N is its number of fields.
struct AnyField {
  template <class T>
  operator T() const;  // NOLINT(google-explicit-constructor): only used unevaluated.
};

template <class T, class... Seen>
constexpr size_t FieldCount() {
  if constexpr (requires { T{Seen{}..., AnyField{}}; })
    return FieldCount<T, Seen..., AnyField>();
  else
    return sizeof...(Seen);
}

// The tree a maker fills: an inactive root (so that no callback of the source or of the copy runs
// and the fields stay exactly as set) with a part below it that references inside the tree point
// to, and an object outside the tree that references keep pointing to.
struct Tree {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* part = nullptr;
  engine::SceneObject* outside = nullptr;
  engine::AudioSource* partSource = nullptr;
  engine::RectTransform* partRect = nullptr;
  engine::RichTextLabel* partLabel = nullptr;
  engine::AudioSource* outsideSource = nullptr;
};

// Where a copied reference must point: into the copy for a target inside the source tree.
struct Copied {
  const Tree& source;
  const Tree& copy;
};

struct Case {
  std::string className;
  // Adds the component with every editor field set to something other than its default.
  std::function<void(Tree&)> make;
  // Checks every editor field of the copy against the source.
  std::function<void(const engine::SceneObject& source, const engine::SceneObject& copy, const Copied& at)> check;
};

template <class T>
Case Entry(std::string name, std::function<void(T&, Tree&)> set = {},
           std::function<void(const T&, const T&, const Copied&)> check = {}) {
  Case c;
  c.className = std::move(name);
  c.make = [set](Tree& tree) {
    tree.root->AddComponent<T>([&](T& t) {
      if (set) set(t, tree);
    });
  };
  c.check = [check](const engine::SceneObject& source, const engine::SceneObject& copy, const Copied& at) {
    const T* from = source.GetComponent<T>();
    const T* to = copy.GetComponent<T>();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    if (check) check(*from, *to, at);
  };
  return c;
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Make(name, 0.5); }

AsyncAnimationSequence Sequence(float duration) {
  AsyncAnimation a;
  a.duration = duration;
  AsyncAnimationParallel group;
  group.animations.push_back(a);
  AsyncAnimationSequence s;
  s.animations.push_back(group);
  s.animations.push_back(group);
  return s;
}

void ExpectSequence(const AsyncAnimationSequence& from, const AsyncAnimationSequence& to) {
  ASSERT_EQ(to.animations.size(), from.animations.size());
  ASSERT_FALSE(to.animations.empty());
  ASSERT_FALSE(to.animations[0].animations.empty());
  EXPECT_EQ(to.animations[0].animations[0].duration, from.animations[0].animations[0].duration);
}

MultiBindingTrigger Combination(const std::string& value) {
  BindingTrigger t;
  t.bindingTarget.targetProperty = "Score";
  t.targetValue = value;
  t.compareType = BindingTrigger::CompareType::GreaterThan;
  MultiBindingTrigger m;
  m.triggers.push_back(t);
  return m;
}

void ExpectCombination(const MultiBindingTrigger& from, const MultiBindingTrigger& to) {
  ASSERT_EQ(to.triggers.size(), from.triggers.size());
  ASSERT_FALSE(to.triggers.empty());
  EXPECT_EQ(to.triggers[0].targetValue, from.triggers[0].targetValue);
  EXPECT_EQ(to.triggers[0].compareType, from.triggers[0].compareType);
  EXPECT_EQ(to.triggers[0].bindingTarget.targetProperty, from.triggers[0].bindingTarget.targetProperty);
}

// A listener object for the events wired in the editor.
class Listener : public engine::Component {
 public:
  void Raised() {}
  void RaisedWith(bool value) { (void)value; }
  void Selected(engine::Value value) { (void)value; }
};

void SetBinding(SingleBoundBehaviour::BindingFields& b, Tree& tree) {
  static_assert(FieldCount<SingleBoundBehaviour::BindingFields>() == 7, "set and check the new field here");
  b.bindingTarget.targetProperty = "Name.Length";
  b.emptyOnNull = true;
  b.animateFromNull = true;
  b.animateBeforeChange = Sequence(0.25f);
  b.animateToNull = true;
  b.animateAfterChange = Sequence(0.75f);
  b.audioSource = tree.partSource;
}

void ExpectBinding(const SingleBoundBehaviour::BindingFields& from, const SingleBoundBehaviour::BindingFields& to,
                   const Copied& at) {
  EXPECT_EQ(to.bindingTarget.targetProperty, from.bindingTarget.targetProperty);
  EXPECT_EQ(to.emptyOnNull, from.emptyOnNull);
  EXPECT_EQ(to.animateFromNull, from.animateFromNull);
  ExpectSequence(from.animateBeforeChange, to.animateBeforeChange);
  EXPECT_EQ(to.animateToNull, from.animateToNull);
  ExpectSequence(from.animateAfterChange, to.animateAfterChange);
  EXPECT_EQ(to.audioSource.Get(), at.copy.partSource);
}

void SetStates(MultiStateBoundBehaviour::StateFields& s) {
  static_assert(FieldCount<MultiStateBoundBehaviour::StateFields>() == 2, "set and check the new field here");
  s.retrigger = true;
  s.triggers.push_back(Combination("3"));
  s.triggers.push_back(Combination("7"));
}

void ExpectStates(const MultiStateBoundBehaviour::StateFields& from, const MultiStateBoundBehaviour::StateFields& to) {
  EXPECT_EQ(to.retrigger, from.retrigger);
  ASSERT_EQ(to.triggers.size(), from.triggers.size());
  for (size_t i = 0; i < to.triggers.size(); ++i) ExpectCombination(from.triggers[i], to.triggers[i]);
}

void SetAction(quor::DefaultActionBase::ActionFields& a) {
  static_assert(FieldCount<quor::DefaultActionBase::ActionFields>() == 2, "set and check the new field here");
  a.BlockGroup = quor::UserActionType::GOLF;
  a.LocalizationString = "move.copied";
}

void ExpectAction(const quor::DefaultActionBase::ActionFields& from, const quor::DefaultActionBase::ActionFields& to) {
  EXPECT_EQ(to.BlockGroup, from.BlockGroup);
  EXPECT_EQ(to.LocalizationString, from.LocalizationString);
}

// A built-in move with no editor fields beyond the base's.
template <class T>
Case MoveEntry(std::string name) {
  return Entry<T>(
      std::move(name), [](T& m, Tree&) { SetAction(m.action); },
      [](const T& from, const T& to, const Copied&) { ExpectAction(from.action, to.action); });
}

// A hidden drive move: the base's fields and the motion duration.
template <class T>
Case DriveEntry(std::string name) {
  return Entry<T>(
      std::move(name),
      [](T& m, Tree&) {
        static_assert(FieldCount<quor::HiddenDriveAction::Fields>() == 1, "set and check the new field here");
        SetAction(m.action);
        m.fields.motionDuration = 3.5f;
      },
      [](const T& from, const T& to, const Copied&) {
        ExpectAction(from.action, to.action);
        EXPECT_EQ(to.fields.motionDuration, from.fields.motionDuration);
      });
}

// A pick-up or release move: the base's fields and the two delays.
template <class T>
Case DelayedEntry(std::string name) {
  return Entry<T>(
      std::move(name),
      [](T& m, Tree&) {
        static_assert(FieldCount<quor::DelayedArmAction::Fields>() == 2, "set and check the new field here");
        SetAction(m.action);
        m.fields.firstDelay = 0.7f;
        m.fields.secondDelay = 0.9f;
      },
      [](const T& from, const T& to, const Copied&) {
        ExpectAction(from.action, to.action);
        EXPECT_EQ(to.fields.firstDelay, from.fields.firstDelay);
        EXPECT_EQ(to.fields.secondDelay, from.fields.secondDelay);
      });
}

// A localizing view: its key.
template <class T>
Case LocalizeEntry(std::string name) {
  return Entry<T>(
      std::move(name),
      [](T& v, Tree&) {
        static_assert(FieldCount<quor::LocalizeBase::Fields>() == 1, "set and check the new field here");
        v.fields.localizationKey = "copied.key";
      },
      [](const T& from, const T& to, const Copied&) {
        EXPECT_EQ(to.fields.localizationKey, from.fields.localizationKey);
      });
}

template <class T>
void SetPersistent(T& singleton) {
  singleton.persistent = true;
}

template <class T>
void ExpectPersistent(const T& from, const T& to) {
  EXPECT_TRUE(from.persistent);
  EXPECT_EQ(to.persistent, from.persistent);
}

// The entry of a bound view with no editor fields beside the bound view's.
template <class T>
Case BoundEntry(std::string name) {
  return Entry<T>(
      std::move(name), [](T& v, Tree& tree) { SetBinding(v.binding, tree); },
      [](const T& from, const T& to, const Copied& at) { ExpectBinding(from.binding, to.binding, at); });
}

// One entry per app component class. Classes without editor fields of their own still have one, so
// that copying them is exercised and adding a field later shows here.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back(Entry<quor::AudioSFXManager>(
      "AudioSFXManager",
      [](quor::AudioSFXManager& m, Tree& tree) {
        static_assert(FieldCount<quor::AudioSFXManager::Fields>() == 8, "set and check the new field here");
        SetPersistent(m);
        m.fields.buttonClick = Clip("click");
        m.fields.panelIn = Clip("in");
        m.fields.panelOut = Clip("out");
        m.fields.swoosh = Clip("swoosh");
        m.fields.littleSwoosh = Clip("little");
        m.fields.panelIn2 = Clip("in2");
        m.fields.panelOut2 = Clip("out2");
        m.fields.audioSource = tree.partSource;
      },
      [](const quor::AudioSFXManager& from, const quor::AudioSFXManager& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.buttonClick, from.fields.buttonClick);
        EXPECT_EQ(to.fields.panelIn, from.fields.panelIn);
        EXPECT_EQ(to.fields.panelOut, from.fields.panelOut);
        EXPECT_EQ(to.fields.swoosh, from.fields.swoosh);
        EXPECT_EQ(to.fields.littleSwoosh, from.fields.littleSwoosh);
        EXPECT_EQ(to.fields.panelIn2, from.fields.panelIn2);
        EXPECT_EQ(to.fields.panelOut2, from.fields.panelOut2);
        EXPECT_EQ(to.fields.audioSource.Get(), at.copy.partSource);
      }));
  cases.push_back(Entry<BoundCollection>(
      "BoundCollection",
      [](BoundCollection& c, Tree& tree) {
        static_assert(FieldCount<BoundCollection::Fields>() == 3, "set and check the new field here");
        SetBinding(c.binding, tree);
        c.fields.collectionElementTemplate = [](engine::Transform* parent) -> engine::SceneObject& {
          return engine::CreateObject("element", parent);
        };
        c.fields.collectionRoot = &tree.part->GetTransform();
        c.fields.OnItemSelected.AddPersistentListener(tree.part->AddComponent<Listener>(), &Listener::Selected);
      },
      [](const BoundCollection& from, const BoundCollection& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_TRUE(static_cast<bool>(to.fields.collectionElementTemplate));
        EXPECT_EQ(to.fields.collectionRoot.Get(), &at.copy.part->GetTransform());
        EXPECT_EQ(to.fields.OnItemSelected.GetPersistentEventCount(), 1);
      }));
  cases.push_back(Entry<BoundRectTransformMovement>(
      "BoundRectTransformMovement",
      [](BoundRectTransformMovement& m, Tree& tree) {
        static_assert(FieldCount<BoundRectTransformMovement::Fields>() == 6, "set and check the new field here");
        SetStates(m.multiState);
        m.fields.transitionCurve = engine::AnimationCurve::Linear(0, 0, 2, 1);
        m.fields.transitionTime = 0.4f;
        m.fields.myTransform = tree.partRect;
        m.fields.defaultTransform.transform = tree.partRect;
        m.fields.defaultTransform.delay = 0.3f;
        RectTransformMovementData state;
        state.disableAfterTransition = true;
        state.clipsPool = {Clip("move")};
        m.fields.stateTransforms = {state, state};
        m.fields.source = tree.outsideSource;
      },
      [](const BoundRectTransformMovement& from, const BoundRectTransformMovement& to, const Copied& at) {
        ExpectStates(from.multiState, to.multiState);
        EXPECT_EQ(to.fields.transitionCurve.Keys(), from.fields.transitionCurve.Keys());
        EXPECT_EQ(to.fields.transitionTime, from.fields.transitionTime);
        EXPECT_EQ(to.fields.myTransform.Get(), at.copy.partRect);
        EXPECT_EQ(to.fields.defaultTransform.transform.Get(), at.copy.partRect);
        EXPECT_EQ(to.fields.defaultTransform.delay, from.fields.defaultTransform.delay);
        ASSERT_EQ(to.fields.stateTransforms.size(), 2u);
        EXPECT_TRUE(to.fields.stateTransforms[1].disableAfterTransition);
        EXPECT_EQ(to.fields.stateTransforms[1].clipsPool, from.fields.stateTransforms[1].clipsPool);
        EXPECT_EQ(to.fields.source.Get(), at.source.outsideSource);
      }));
  cases.push_back(Entry<BoundRectMultipartTransformMovement>(
      "BoundRectMultipartTransformMovement",
      [](BoundRectMultipartTransformMovement& m, Tree& tree) {
        static_assert(FieldCount<BoundRectMultipartTransformMovement::Fields>() == 5,
                      "set and check the new field here");
        SetStates(m.multiState);
        m.fields.transitionCurve = engine::AnimationCurve::Linear(0, 0, 3, 1);
        m.fields.myTransform = tree.partRect;
        RectTransformSingleMovementData part;
        part.transform = tree.partRect;
        part.transitionTime = 0.2f;
        m.fields.defaultTransform.movementData = {part};
        m.fields.stateTransforms = {m.fields.defaultTransform, m.fields.defaultTransform};
        m.fields.stateTransforms[1].movementData.push_back(part);
        m.fields.source = tree.partSource;
      },
      [](const BoundRectMultipartTransformMovement& from, const BoundRectMultipartTransformMovement& to,
         const Copied& at) {
        ExpectStates(from.multiState, to.multiState);
        EXPECT_EQ(to.fields.transitionCurve.Keys(), from.fields.transitionCurve.Keys());
        EXPECT_EQ(to.fields.myTransform.Get(), at.copy.partRect);
        ASSERT_EQ(to.fields.defaultTransform.movementData.size(), 1u);
        EXPECT_EQ(to.fields.defaultTransform.movementData[0].transform.Get(), at.copy.partRect);
        EXPECT_EQ(to.fields.defaultTransform.movementData[0].transitionTime, 0.2f);
        ASSERT_EQ(to.fields.stateTransforms.size(), 2u);
        EXPECT_EQ(to.fields.stateTransforms[1].movementData.size(), 2u);
        EXPECT_EQ(to.fields.source.Get(), at.copy.partSource);
      }));
  cases.push_back(Entry<BindingContextBase>(
      "BindingContextBase",
      [](BindingContextBase& c, Tree& tree) {
        static_assert(FieldCount<BindingContextBase::Fields>() == 1, "set and check the new field here");
        c.fields.bindableComponentContext = &tree.part->AddComponent<quor::GameManager>();
      },
      [](const BindingContextBase&, const BindingContextBase& to, const Copied& at) {
        EXPECT_EQ(to.fields.bindableComponentContext.Get(),
                  static_cast<IBindingNotify*>(at.copy.part->GetComponent<quor::GameManager>()));
      }));
  cases.push_back(Entry<BindingTriggeredAction>(
      "BindingTriggeredAction",
      [](BindingTriggeredAction& a, Tree& tree) {
        static_assert(FieldCount<BindingTriggeredAction::Fields>() == 4, "set and check the new field here");
        a.fields.bindingTrigger = Combination("5");
        a.fields.triggerOnlyOnTrue = true;
        a.fields.triggerOnlyOnce = true;
        a.fields.onBindingTriggered.AddPersistentListener(tree.part->AddComponent<Listener>(), &Listener::RaisedWith);
      },
      [](const BindingTriggeredAction& from, const BindingTriggeredAction& to, const Copied&) {
        ExpectCombination(from.fields.bindingTrigger, to.fields.bindingTrigger);
        EXPECT_EQ(to.fields.triggerOnlyOnTrue, from.fields.triggerOnlyOnTrue);
        EXPECT_EQ(to.fields.triggerOnlyOnce, from.fields.triggerOnlyOnce);
        EXPECT_EQ(to.fields.onBindingTriggered.GetPersistentEventCount(), 1);
      }));
  cases.push_back(Entry<quor::PlayAudioOnTrigger>(
      "PlayAudioOnTrigger",
      [](quor::PlayAudioOnTrigger& p, Tree&) {
        static_assert(FieldCount<quor::PlayAudioOnTrigger::Fields>() == 5, "set and check the new field here");
        p.fields.bindingTrigger = Combination("9");
        p.fields.trueSfx = quor::AudioSFXManager::SFXType::PanelIn2;
        p.fields.falseSfx = quor::AudioSFXManager::SFXType::Swoosh;
        p.fields.retrigger = true;
        p.fields.canPlayAudioAfterTime = 1.5f;
      },
      [](const quor::PlayAudioOnTrigger& from, const quor::PlayAudioOnTrigger& to, const Copied&) {
        ExpectCombination(from.fields.bindingTrigger, to.fields.bindingTrigger);
        EXPECT_EQ(to.fields.trueSfx, from.fields.trueSfx);
        EXPECT_EQ(to.fields.falseSfx, from.fields.falseSfx);
        EXPECT_EQ(to.fields.retrigger, from.fields.retrigger);
        EXPECT_EQ(to.fields.canPlayAudioAfterTime, from.fields.canPlayAudioAfterTime);
      }));
  cases.push_back(Entry<AsyncAnimationTrigger>(
      "AsyncAnimationTrigger",
      [](AsyncAnimationTrigger& t, Tree& tree) {
        static_assert(FieldCount<AsyncAnimationTrigger::Fields>() == 3, "set and check the new field here");
        t.fields.triggerOnStart = true;
        t.fields.animationSequence = Sequence(0.6f);
        t.fields.audioSource = tree.partSource;
      },
      [](const AsyncAnimationTrigger& from, const AsyncAnimationTrigger& to, const Copied& at) {
        EXPECT_EQ(to.fields.triggerOnStart, from.fields.triggerOnStart);
        ExpectSequence(from.fields.animationSequence, to.fields.animationSequence);
        EXPECT_EQ(to.fields.audioSource.Get(), at.copy.partSource);
      }));
  cases.push_back(Entry<PlayAnimationOnStartup>(
      "PlayAnimationOnStartup",
      [](PlayAnimationOnStartup& p, Tree& tree) {
        static_assert(FieldCount<PlayAnimationOnStartup::Fields>() == 2, "set and check the new field here");
        p.fields.animationToPlay = Sequence(0.8f);
        p.fields.audioSource = tree.outsideSource;
      },
      [](const PlayAnimationOnStartup& from, const PlayAnimationOnStartup& to, const Copied& at) {
        ExpectSequence(from.fields.animationToPlay, to.fields.animationToPlay);
        EXPECT_EQ(to.fields.audioSource.Get(), at.source.outsideSource);
      }));
  cases.push_back(Entry<quor::RotatedAspectEnvelope>(
      "RotatedAspectEnvelope",
      [](quor::RotatedAspectEnvelope& e, Tree&) {
        static_assert(FieldCount<quor::RotatedAspectEnvelope::Fields>() == 2, "set and check the new field here");
        e.fields.aspect = 2.5f;
        e.fields.updatable = true;
      },
      [](const quor::RotatedAspectEnvelope& from, const quor::RotatedAspectEnvelope& to, const Copied&) {
        EXPECT_EQ(to.fields.aspect, from.fields.aspect);
        EXPECT_EQ(to.fields.updatable, from.fields.updatable);
      }));
  cases.push_back(Entry<quor::BleRobot>(
      "BleRobot",
      [](quor::BleRobot& r, Tree& tree) {
        static_assert(FieldCount<quor::BleRobot::Fields>() == 3, "set and check the new field here");
        SetPersistent(r);
        r.fields.text = tree.partLabel;
        r.fields.interactionDelay = 0.3f;
        r.fields.firstConnectDelay = 0.7f;
      },
      [](const quor::BleRobot& from, const quor::BleRobot& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.text.Get(), static_cast<engine::ITextLabel*>(at.copy.partLabel));
        EXPECT_EQ(to.fields.interactionDelay, from.fields.interactionDelay);
        EXPECT_EQ(to.fields.firstConnectDelay, from.fields.firstConnectDelay);
      }));
  cases.push_back(Entry<quor::RobotStateLabel>(
      "RobotStateLabel",
      [](quor::RobotStateLabel& l, Tree& tree) {
        static_assert(FieldCount<quor::RobotStateLabel::Fields>() == 1, "set and check the new field here");
        l.fields.label = tree.partLabel;
      },
      [](const quor::RobotStateLabel&, const quor::RobotStateLabel& to, const Copied& at) {
        EXPECT_EQ(to.fields.label.Get(), at.copy.partLabel);
      }));
  cases.push_back(Entry<quor::ProfileStatusLabel>(
      "ProfileStatusLabel",
      [](quor::ProfileStatusLabel& l, Tree& tree) {
        static_assert(FieldCount<quor::ProfileStatusLabel::Fields>() == 1, "set and check the new field here");
        l.fields.label = tree.partLabel;
      },
      [](const quor::ProfileStatusLabel&, const quor::ProfileStatusLabel& to, const Copied& at) {
        EXPECT_EQ(to.fields.label.Get(), at.copy.partLabel);
      }));
  cases.push_back(Entry<quor::NewProfileButton>(
      "NewProfileButton",
      [](quor::NewProfileButton& n, Tree& tree) {
        static_assert(FieldCount<quor::NewProfileButton::Fields>() == 3, "set and check the new field here");
        n.fields.nameField = &tree.part->AddComponent<engine::InputField>();
        n.fields.button = &tree.part->AddComponent<engine::Button>();
        n.fields.iconId = "7";
      },
      [](const quor::NewProfileButton&, const quor::NewProfileButton& to, const Copied& at) {
        EXPECT_EQ(to.fields.nameField.Get(), at.copy.part->GetComponent<engine::InputField>());
        EXPECT_EQ(to.fields.button.Get(), at.copy.part->GetComponent<engine::Button>());
        EXPECT_EQ(to.fields.iconId, "7");
      }));
  cases.push_back(Entry<quor::ConsoleLabel>(
      "ConsoleLabel",
      [](quor::ConsoleLabel& l, Tree& tree) {
        static_assert(FieldCount<quor::ConsoleLabel::Fields>() == 2, "set and check the new field here");
        l.fields.prefix = "[copy] ";
        l.fields.shown = tree.partLabel;
      },
      [](const quor::ConsoleLabel& from, const quor::ConsoleLabel& to, const Copied& at) {
        EXPECT_EQ(to.fields.prefix, from.fields.prefix);
        EXPECT_EQ(to.fields.shown.Get(), at.copy.partLabel);
      }));
  cases.push_back(Entry<RectTransformAnimationFilter>(
      "RectTransformAnimationFilter",
      [](RectTransformAnimationFilter& f, Tree&) {
        f.filters = {RectTransformAnimationFilterType::PivotX, RectTransformAnimationFilterType::SizeDeltaY};
      },
      [](const RectTransformAnimationFilter& from, const RectTransformAnimationFilter& to, const Copied&) {
        EXPECT_EQ(to.filters, from.filters);
      }));
  cases.push_back(Entry<BoundCollectionItemSelection>(
      "BoundCollectionItemSelection",
      [](BoundCollectionItemSelection& s, Tree&) { s.addActionToButtonOnStart = !s.addActionToButtonOnStart; },
      [](const BoundCollectionItemSelection& from, const BoundCollectionItemSelection& to, const Copied&) {
        EXPECT_EQ(to.addActionToButtonOnStart, from.addActionToButtonOnStart);
      }));
  cases.push_back(Entry<quor::GameManager>(
      "GameManager", [](quor::GameManager& m, Tree&) { SetPersistent(m); },
      [](const quor::GameManager& from, const quor::GameManager& to, const Copied&) { ExpectPersistent(from, to); }));
  cases.push_back(Entry<quor::QuorControlManager>(
      "QuorControlManager", [](quor::QuorControlManager& m, Tree&) { SetPersistent(m); },
      [](const quor::QuorControlManager& from, const quor::QuorControlManager& to, const Copied&) {
        ExpectPersistent(from, to);
      }));
  cases.push_back(Entry<quor::ProgramPlayer>(
      "ProgramPlayer", [](quor::ProgramPlayer& m, Tree&) { SetPersistent(m); },
      [](const quor::ProgramPlayer& from, const quor::ProgramPlayer& to, const Copied&) {
        ExpectPersistent(from, to);
      }));
  cases.push_back(Entry<BoundStyledText>(
      "BoundStyledText",
      [](BoundStyledText& v, Tree& tree) {
        static_assert(FieldCount<BoundStyledText::Fields>() == 1, "set and check the new field here");
        SetBinding(v.binding, tree);
        v.fields.formatString = "0.00";
      },
      [](const BoundStyledText& from, const BoundStyledText& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.formatString, "0.00");
      }));
  cases.push_back(Entry<BoundUIGraphics>(
      "BoundUIGraphics",
      [](BoundUIGraphics& v, Tree& tree) {
        static_assert(FieldCount<BoundUIGraphics::Fields>() == 4, "set and check the new field here");
        SetStates(v.multiState);
        v.fields.transitionCurve = engine::AnimationCurve::Linear(0, 0, 2, 1);
        v.fields.transitionTime = 0.25f;
        GraphicsData look;
        look.graphic = &tree.part->AddComponent<engine::Graphic>();
        look.color = {1, 0, 0, 1};
        look.text = "on";
        v.fields.defaultData.graphics.push_back(look);
        v.fields.stateData.resize(2);
        v.fields.stateData[1].graphics.push_back(look);
      },
      [](const BoundUIGraphics& from, const BoundUIGraphics& to, const Copied& at) {
        ExpectStates(from.multiState, to.multiState);
        EXPECT_FLOAT_EQ(to.fields.transitionCurve.Evaluate(2), 1);
        EXPECT_FLOAT_EQ(to.fields.transitionTime, 0.25f);
        ASSERT_EQ(to.fields.defaultData.graphics.size(), 1u);
        const engine::Graphic* copied = to.fields.defaultData.graphics[0].graphic.Get();
        ASSERT_TRUE(copied != nullptr);
        EXPECT_NE(copied, from.fields.defaultData.graphics[0].graphic.Get());
        EXPECT_EQ(&copied->GetSceneObject(), at.copy.part);
        EXPECT_EQ(to.fields.defaultData.graphics[0].text, "on");
        ASSERT_EQ(to.fields.stateData.size(), 2u);
        EXPECT_EQ(to.fields.stateData[1].graphics.size(), 1u);
      }));
  cases.push_back(Entry<BoundStatusAnimation>(
      "BoundStatusAnimation",
      [](BoundStatusAnimation& v, Tree& tree) {
        static_assert(FieldCount<BoundStatusAnimation::Fields>() == 4, "set and check the new field here");
        SetStates(v.multiState);
        v.fields.canSkipDefaultState = true;
        v.fields.source = &tree.part->AddComponent<engine::AudioSource>();
        v.fields.defaultData.disableAfterTransition = true;
        v.fields.stateData.resize(3);
      },
      [](const BoundStatusAnimation& from, const BoundStatusAnimation& to, const Copied& at) {
        ExpectStates(from.multiState, to.multiState);
        EXPECT_TRUE(to.fields.canSkipDefaultState);
        const engine::AudioSource* copied = to.fields.source.Get();
        ASSERT_TRUE(copied != nullptr);
        EXPECT_NE(copied, from.fields.source.Get());
        EXPECT_EQ(&copied->GetSceneObject(), at.copy.part);
        EXPECT_TRUE(to.fields.defaultData.disableAfterTransition);
        EXPECT_EQ(to.fields.stateData.size(), 3u);
      }));
  cases.push_back(Entry<quor::AchievementManager>(
      "AchievementManager",
      [](quor::AchievementManager& m, Tree&) {
        static_assert(FieldCount<quor::AchievementManager::Fields>() == 5, "set and check the new field here");
        SetPersistent(m);
        m.fields.Achievements = {{4, nullptr}, {9, nullptr}};
        m.fields.popupDuration = 1.5f;
        m.fields.popupQueueDelay = 0.25f;
        m.fields.platinumAvailable = true;
        m.fields.PlatinumAchievementId = 9;
      },
      [](const quor::AchievementManager& from, const quor::AchievementManager& to, const Copied&) {
        ExpectPersistent(from, to);
        ASSERT_EQ(to.fields.Achievements.size(), 2u);
        EXPECT_EQ(to.fields.Achievements[1].Id, 9u);
        EXPECT_EQ(to.fields.popupDuration, 1.5f);
        EXPECT_EQ(to.fields.popupQueueDelay, 0.25f);
        EXPECT_TRUE(to.fields.platinumAvailable);
        EXPECT_EQ(to.fields.PlatinumAchievementId, 9u);
      }));
  cases.push_back(Entry<quor::SingleKeyAchievementChecker>(
      "SingleKeyAchievementChecker",
      [](quor::SingleKeyAchievementChecker& c, Tree&) {
        static_assert(FieldCount<quor::SingleKeyAchievementChecker::Fields>() == 1, "set and check the new field here");
        c.fields.stringKeyValues = {{"Coding_Play", 3, 1}};
      },
      [](const quor::SingleKeyAchievementChecker&, const quor::SingleKeyAchievementChecker& to, const Copied&) {
        ASSERT_EQ(to.fields.stringKeyValues.size(), 1u);
        EXPECT_EQ(to.fields.stringKeyValues[0].StringKey, "Coding_Play");
        EXPECT_EQ(to.fields.stringKeyValues[0].Value, 3u);
        EXPECT_EQ(to.fields.stringKeyValues[0].AchievementId, 1u);
      }));
  cases.push_back(Entry<quor::MultiKeyAchievementChecker>(
      "MultiKeyAchievementChecker",
      [](quor::MultiKeyAchievementChecker& c, Tree&) {
        static_assert(FieldCount<quor::MultiKeyAchievementChecker::Fields>() == 1, "set and check the new field here");
        c.fields.achievementStrings = {{{"Dance_Edit_*", 1, 2}}, 5, 3, true};
      },
      [](const quor::MultiKeyAchievementChecker&, const quor::MultiKeyAchievementChecker& to, const Copied&) {
        const auto& rule = to.fields.achievementStrings;
        ASSERT_EQ(rule.StringsPossibilities.size(), 1u);
        EXPECT_EQ(rule.StringsPossibilities[0].StringKey, "Dance_Edit_*");
        EXPECT_EQ(rule.StringsPossibilities[0].LocalUniqueValue, 2u);
        EXPECT_EQ(rule.AchievementId, 5u);
        EXPECT_EQ(rule.UniqueValue, 3u);
        EXPECT_TRUE(rule.UseLocalUniqueValue);
      }));
  cases.push_back(Entry<quor::MultiKeyDistinctAchievementChecker>(
      "MultiKeyDistinctAchievementChecker",
      [](quor::MultiKeyDistinctAchievementChecker& c, Tree&) {
        static_assert(FieldCount<quor::MultiKeyDistinctAchievementChecker::Fields>() == 1,
                      "set and check the new field here");
        c.fields.achievementStrings = {{{"Coding_*", 1, 1}, {"Dance_*", 1, 1}}, {{31, 2}}};
      },
      [](const quor::MultiKeyDistinctAchievementChecker&, const quor::MultiKeyDistinctAchievementChecker& to,
         const Copied&) {
        const auto& rule = to.fields.achievementStrings;
        EXPECT_EQ(rule.StringsPossibilities.size(), 2u);
        ASSERT_EQ(rule.AchievementNumberOfChecksPairList.size(), 1u);
        EXPECT_EQ(rule.AchievementNumberOfChecksPairList[0].AchievementId, 31u);
        EXPECT_EQ(rule.AchievementNumberOfChecksPairList[0].NumberCheck, 2u);
      }));
  cases.push_back(Entry<quor::AchievementBindingView>(
      "AchievementBindingView",
      [](quor::AchievementBindingView& v, Tree& tree) {
        static_assert(FieldCount<quor::AchievementBindingView::Fields>() == 2, "set and check the new field here");
        SetBinding(v.binding, tree);
        v.fields.lockedLook = tree.part;
        v.fields.unlockedLook = tree.outside;
      },
      [](const quor::AchievementBindingView& from, const quor::AchievementBindingView& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.lockedLook.Get(), at.copy.part);
        EXPECT_EQ(to.fields.unlockedLook.Get(), at.source.outside);
      }));
  cases.push_back(BoundEntry<quor::AchievementController>("AchievementController"));
  cases.push_back(BoundEntry<quor::ProfileSelection>("ProfileSelection"));
  cases.push_back(BoundEntry<quor::ProfileIconImage>("ProfileIconImage"));
  cases.push_back(Entry<quor::ProfileManager>(
      "ProfileManager", [](quor::ProfileManager& m, Tree&) { SetPersistent(m); },
      [](const quor::ProfileManager& from, const quor::ProfileManager& to, const Copied&) {
        ExpectPersistent(from, to);
      }));
  cases.push_back(Entry<quor::AchievementStringsManager>(
      "AchievementStringsManager", [](quor::AchievementStringsManager& m, Tree&) { SetPersistent(m); },
      [](const quor::AchievementStringsManager& from, const quor::AchievementStringsManager& to, const Copied&) {
        ExpectPersistent(from, to);
      }));
  cases.push_back(Entry<quor::ProfilePopupManager>(
      "ProfilePopupManager", [](quor::ProfilePopupManager& m, Tree&) { SetPersistent(m); },
      [](const quor::ProfilePopupManager& from, const quor::ProfilePopupManager& to, const Copied&) {
        ExpectPersistent(from, to);
      }));
  cases.push_back(Entry<quor::ProfileCreator>(
      "ProfileCreator", [](quor::ProfileCreator& m, Tree&) { SetPersistent(m); },
      [](const quor::ProfileCreator& from, const quor::ProfileCreator& to, const Copied&) {
        ExpectPersistent(from, to);
      }));
  cases.push_back(Entry<quor::MainPageManager>(
      "MainPageManager",
      [](quor::MainPageManager& m, Tree&) {
        static_assert(FieldCount<quor::MainPageManager::Fields>() == 5, "set and check the new field here");
        SetPersistent(m);
        m.fields.needCameraSceneIndexes = {3, 7};
      },
      [](const quor::MainPageManager& from, const quor::MainPageManager& to, const Copied&) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.needCameraSceneIndexes, (std::vector<int>{3, 7}));
      }));
  cases.push_back(Entry<quor::BluetoothManager>(
      "BluetoothManager",
      [](quor::BluetoothManager& m, Tree&) {
        static_assert(FieldCount<quor::BluetoothManager::Fields>() == 1, "set and check the new field here");
        SetPersistent(m);
        m.fields.connectionTimeout = 4.5f;
      },
      [](const quor::BluetoothManager& from, const quor::BluetoothManager& to, const Copied&) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.connectionTimeout, 4.5f);
      }));
  cases.push_back(Entry<quor::BluetoothPopup>(
      "BluetoothPopup", [](quor::BluetoothPopup& p, Tree&) { p.fields.autoOpenOnDisconnection = false; },
      [](const quor::BluetoothPopup&, const quor::BluetoothPopup& to, const Copied&) {
        EXPECT_FALSE(to.fields.autoOpenOnDisconnection);
      }));
  cases.push_back(Entry<quor::CalibrationManager>(
      "CalibrationManager",
      [](quor::CalibrationManager& c, Tree&) {
        static_assert(FieldCount<quor::CalibrationManager::Fields>() == 3, "set and check the new field here");
        c.fields.MinClampAngle = -90;
        c.fields.MaxClampAngle = 95;
      },
      [](const quor::CalibrationManager&, const quor::CalibrationManager& to, const Copied&) {
        EXPECT_EQ(to.fields.MinClampAngle, -90);
        EXPECT_EQ(to.fields.MaxClampAngle, 95);
      }));
  cases.push_back(Entry<quor::BluetoothButton>("BluetoothButton"));
  cases.push_back(Entry<quor::WelcomePopup>("WelcomePopup"));
  cases.push_back(Entry<quor::EnableOnStringNotEmpty>("EnableOnStringNotEmpty"));
  cases.push_back(Entry<quor::IconsCarouselController>(
      "IconsCarouselController",
      [](quor::IconsCarouselController& c, Tree& tree) {
        static_assert(FieldCount<quor::IconsCarouselController::Fields>() == 2, "set and check the new field here");
        c.fields.icons = {&tree.part->AddComponent<quor::Icon>(), nullptr};
      },
      [](const quor::IconsCarouselController&, const quor::IconsCarouselController& to, const Copied& at) {
        ASSERT_EQ(to.fields.icons.size(), 2u);
        EXPECT_EQ(to.fields.icons[0].Get(), at.copy.part->GetComponent<quor::Icon>());
      }));
  cases.push_back(Entry<quor::ProfilePageManager>("ProfilePageManager"));
  cases.push_back(Entry<quor::RobotConnectionStatus>(
      "RobotConnectionStatus", [](quor::RobotConnectionStatus& s, Tree&) { s.fields.targetConnectionStatus = false; },
      [](const quor::RobotConnectionStatus&, const quor::RobotConnectionStatus& to, const Copied&) {
        EXPECT_FALSE(to.fields.targetConnectionStatus);
      }));
  cases.push_back(Entry<quor::CalibrationButton>(
      "CalibrationButton",
      [](quor::CalibrationButton& b, Tree&) {
        b.fields.calibrationSetting = quor::CalibrationButton::CalibrationSetting::LEFT_ARM_MINUS;
      },
      [](const quor::CalibrationButton&, const quor::CalibrationButton& to, const Copied&) {
        EXPECT_EQ(to.fields.calibrationSetting, quor::CalibrationButton::CalibrationSetting::LEFT_ARM_MINUS);
      }));
  cases.push_back(Entry<quor::ConnectionWaiter>("ConnectionWaiter"));
  cases.push_back(Entry<quor::BackToHomeButton>("BackToHomeButton"));
  cases.push_back(Entry<quor::BluetoothInfoText>(
      "BluetoothInfoText",
      [](quor::BluetoothInfoText& t, Tree&) {
        static_assert(FieldCount<quor::BluetoothInfoText::Fields>() == 8, "set and check the new field here");
        t.fields.line3Key = "k3";
        t.fields.line4Placeholder = "[4]";
      },
      [](const quor::BluetoothInfoText&, const quor::BluetoothInfoText& to, const Copied&) {
        EXPECT_EQ(to.fields.line3Key, "k3");
        EXPECT_EQ(to.fields.line4Placeholder, "[4]");
      }));
  cases.push_back(Entry<quor::HomeRobot>(
      "HomeRobot",
      [](quor::HomeRobot& r, Tree&) {
        static_assert(FieldCount<quor::HomeRobot::Fields>() == 6, "set and check the new field here");
        r.fields = {1.5f, 2.5f, 1.2f, 0.9f, true, {1, 3}};
      },
      [](const quor::HomeRobot&, const quor::HomeRobot& to, const Copied&) {
        EXPECT_EQ(to.fields.minAspect, 1.5f);
        EXPECT_EQ(to.fields.maxAspect, 2.5f);
        EXPECT_EQ(to.fields.minScale, 1.2f);
        EXPECT_EQ(to.fields.maxScale, 0.9f);
        EXPECT_TRUE(to.fields.unclampedScale);
        EXPECT_EQ(to.fields.stretchTimeRange.y, 3);
      }));
  // Without editor fields of their own.
  cases.push_back(Entry<quor::Icon>("Icon"));
  cases.push_back(Entry<quor::QuorControl>("QuorControl"));
  cases.push_back(Entry<quor::ConnectOnStart>("ConnectOnStart"));
  cases.push_back(Entry<quor::LedButton>("LedButton"));

  cases.push_back(Entry<quor::AddButtonClickSFXOnAllButtons>("AddButtonClickSFXOnAllButtons"));
  cases.push_back(Entry<quor::ButtonClickSFX>("ButtonClickSFX"));
  cases.push_back(Entry<quor::BindablePopupManager>("BindablePopupManager"));
  cases.push_back(Entry<quor::BindableFixedPopupManager>("BindableFixedPopupManager"));
  cases.push_back(Entry<quor::PopupManager>("PopupManager"));
  cases.push_back(Entry<quor::RotatedImage>("RotatedImage"));
  cases.push_back(DriveEntry<quor::HiddenForwardAction>("HiddenForwardAction"));
  cases.push_back(DriveEntry<quor::HiddenBackwardsAction>("HiddenBackwardsAction"));
  cases.push_back(DriveEntry<quor::HiddenLeftAction>("HiddenLeftAction"));
  cases.push_back(DriveEntry<quor::HiddenRightAction>("HiddenRightAction"));
  cases.push_back(MoveEntry<quor::LeftBasketAction>("LeftBasketAction"));
  cases.push_back(MoveEntry<quor::RightBasketAction>("RightBasketAction"));
  cases.push_back(MoveEntry<quor::LeftGolfAction>("LeftGolfAction"));
  cases.push_back(MoveEntry<quor::RightGolfAction>("RightGolfAction"));
  cases.push_back(MoveEntry<quor::LeftHookAction>("LeftHookAction"));
  cases.push_back(MoveEntry<quor::RightHookAction>("RightHookAction"));
  cases.push_back(MoveEntry<quor::LeftMastAction>("LeftMastAction"));
  cases.push_back(MoveEntry<quor::RightMastAction>("RightMastAction"));
  cases.push_back(MoveEntry<quor::LeftParryAction>("LeftParryAction"));
  cases.push_back(MoveEntry<quor::RightParryAction>("RightParryAction"));
  cases.push_back(MoveEntry<quor::UltimateAction>("UltimateAction"));
  cases.push_back(DelayedEntry<quor::PickupAction>("PickupAction"));
  cases.push_back(DelayedEntry<quor::ReleaseAction>("ReleaseAction"));
  cases.push_back(LocalizeEntry<quor::LocalizeStyledText>("LocalizeStyledText"));
  cases.push_back(LocalizeEntry<quor::LocalizeUIImage>("LocalizeUIImage"));
  cases.push_back(Entry<quor::BoundLocalizedText>(
      "BoundLocalizedText", [](quor::BoundLocalizedText& v, Tree& tree) { SetBinding(v.binding, tree); },
      [](const quor::BoundLocalizedText& from, const quor::BoundLocalizedText& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
      }));
  cases.push_back(Entry<quor::LocalizationManager>(
      "LocalizationManager",
      [](quor::LocalizationManager& m, Tree&) {
        static_assert(FieldCount<quor::LocalizationManager::Fields>() == 2, "set and check the new field here");
        SetPersistent(m);
        auto english = std::make_shared<quor::LanguageScriptableObject>();
        english->name = "English";
        m.fields.supportedLanguages = {english, std::make_shared<quor::LanguageScriptableObject>()};
        m.fields.fallbackLanguage = english;
      },
      [](const quor::LocalizationManager& from, const quor::LocalizationManager& to, const Copied&) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.supportedLanguages, from.fields.supportedLanguages);
        EXPECT_EQ(to.fields.fallbackLanguage, from.fields.fallbackLanguage);
      }));
  return cases;
}

// Bases that cannot be added on their own; their fields are checked through the subclasses above.
const std::set<std::string> kAbstractBases = {
    "SingleBoundBehaviour",  "MultiStateBoundBehaviour", "BoundRectMovementBase",
    "BindableComponentBase", "BindableSingleton",        "Singleton",
    "DefaultActionBase",     "DelayedArmAction",         "HiddenDriveAction",
    "LocalizeBase",          "AchievementChecker"};

class ComponentLiveCopyTest : public ::testing::Test {
 protected:
  Tree MakeTree(const std::string& name) {
    Tree tree;
    tree.root = &engine::CreateObject(name);
    tree.root->SetActive(false);
    tree.part = &engine::CurrentWorld().CreateObject<engine::RectTransform>("part", &tree.root->GetTransform());
    tree.partRect = static_cast<engine::RectTransform*>(&tree.part->GetTransform());
    tree.partSource = &tree.part->AddComponent<engine::AudioSource>();
    tree.partLabel = &tree.part->AddComponent<engine::RichTextLabel>();
    tree.outside = &engine::CreateObject(name + " outside");
    tree.outsideSource = &tree.outside->AddComponent<engine::AudioSource>();
    return tree;
  }
  static Tree Mirror(engine::SceneObject& root) {
    Tree tree;
    tree.root = &root;
    tree.part = &root.GetTransform().Children().at(0)->GetSceneObject();
    tree.partRect = static_cast<engine::RectTransform*>(&tree.part->GetTransform());
    tree.partSource = tree.part->GetComponent<engine::AudioSource>();
    tree.partLabel = tree.part->GetComponent<engine::RichTextLabel>();
    return tree;
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
};

TEST_F(ComponentLiveCopyTest, ALiveCopyOfEveryAppComponentCarriesEveryEditorFieldWithReferencesRemapped) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.className);
    Tree source = MakeTree(c.className);
    c.make(source);
    engine::SceneObject& copyRoot = engine::Instantiate(*source.root);
    Tree copy = Mirror(copyRoot);
    ASSERT_NE(copy.part, source.part);
    c.check(*source.root, copyRoot, Copied{source, copy});
  }
}

// The component classes declared under app/, found by following base lists from engine::Component
// through the engine's and the app's headers.
std::set<std::string> AppComponentClasses() {
  const std::filesystem::path here(__FILE__);
  const std::filesystem::path root = here.parent_path().parent_path().parent_path().parent_path();
  const std::regex declaration(R"(class\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{)");
  const std::regex base(R"((\w+)\s*(?:<[^,]*>)?\s*(?:,|$))");
  struct Declared {
    std::string name;
    std::vector<std::string> bases;
    bool inApp;
  };
  std::vector<Declared> declared;
  for (const char* dir : {"engine", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
      if (entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), declaration), end; it != end; ++it) {
        Declared d{(*it)[1].str(), {}, std::string(dir) == "app"};
        // Template arguments name other classes (a processor's component type), not bases: drop them.
        std::string list;
        int depth = 0;
        for (char ch : (*it)[2].str()) {
          if (ch == '<') ++depth;
          if (depth == 0) list += ch;
          if (ch == '>' && depth > 0) --depth;
        }
        for (std::sregex_iterator b(list.begin(), list.end(), base); b != end; ++b) d.bases.push_back((*b)[1].str());
        declared.push_back(std::move(d));
      }
    }
  }
  std::set<std::string> components = {"Component"};
  for (bool grew = true; grew;) {
    grew = false;
    for (const Declared& d : declared)
      for (const std::string& b : d.bases)
        if (components.count(b) && components.insert(d.name).second) grew = true;
  }
  std::set<std::string> app;
  for (const Declared& d : declared)
    if (d.inApp && components.count(d.name)) app.insert(d.name);
  return app;
}

TEST_F(ComponentLiveCopyTest, TheTableCoversEveryComponentClassDeclaredInTheApp) {
  std::set<std::string> covered = kAbstractBases;
  for (const Case& c : Cases()) covered.insert(c.className);
  const std::set<std::string> found = AppComponentClasses();
  ASSERT_GT(found.size(), 20u) << "the header scan found too little to be trusted";
  for (const std::string& name : found)
    EXPECT_TRUE(covered.count(name)) << name << " has no entry in the live-copy table";
  for (const std::string& name : covered) EXPECT_TRUE(found.count(name)) << name << " is no longer an app component";
}

}  // namespace
