/*
 * Checks that instantiating an object tree carries the configured values of the app's component
 * classes into the copy, with references into the tree redirected to the copy and references to
 * objects outside it left alone. A table pairs a class name with a function that fills a component
 * and one that compares it with its copy. One test builds a tree per entry, fills it, instantiates
 * it and runs the comparison; the other scans the headers for component classes and matches their
 * names against the table. Building the table creates no scene objects, since the entries are
 * closures that run later.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <type_traits>
#include <sstream>
#include <string>
#include <vector>

#include "app/coding/editor/BlocksController.h"
#include "app/coding/editor/BlocksDrawer.h"
#include "app/coding/editor/drag/BinZone.h"
#include "app/coding/editor/drag/BlockDragger.h"
#include "app/coding/editor/drag/ButtonsHolder.h"
#include "app/coding/editor/drag/ArmsBlockSpawner.h"
#include "app/coding/editor/drag/AudioBlockSpawner.h"
#include "app/coding/editor/drag/LedBlockSpawner.h"
#include "app/coding/editor/drag/MovementBlockSpawner.h"
#include "app/coding/editor/drag/ProgramBlockSpawner.h"
#include "app/coding/editor/drag/SpawnerDragger.h"
#include "app/coding/editor/drag/SpawnersHolder.h"
#include "app/coding/editor/drag/UserArmsBlockSpawner.h"
#include "app/coding/editor/params/ArmsBlockDetail.h"
#include "app/coding/editor/params/DetailPopupCloser.h"
#include "app/coding/editor/params/DetailController.h"
#include "app/coding/editor/params/DetailPopupController.h"
#include "app/coding/editor/params/LedBlockDetail.h"
#include "app/coding/editor/params/SoundBlockDetail.h"
#include "app/coding/editor/params/LoopBlockDetail.h"
#include "app/coding/editor/params/MovementBlockDetail.h"
#include "app/coding/editor/params/ProgramBlockDetail.h"
#include "app/coding/editor/params/UserArmsBlockDetail.h"
#include "app/coding/editor/views/BlockClicker.h"
#include "app/coding/editor/views/ArmsBlock.h"
#include "app/coding/editor/views/LedBlock.h"
#include "app/coding/editor/views/BlocksPanGesture.h"
#include "app/coding/editor/views/SoundBlock.h"
#include "app/coding/editor/views/LoopEndBlock.h"
#include "app/coding/editor/views/MovementBlock.h"
#include "app/coding/editor/views/ProgramBlock.h"
#include "app/coding/editor/views/StartBlock.h"
#include "app/coding/editor/views/UserArmsBlock.h"
#include "app/coding/kit/PlayAnimation.h"
#include "app/coding/kit/UIAnimator.h"
#include "app/coding/screen/CodingController.h"
#include "app/coding/screen/CodingManager.h"
#include "app/coding/screen/InfoPopup.h"
#include "app/coding/screen/InfoPopupCloser.h"
#include "app/coding/screen/LoadPopupCloser.h"
#include "app/coding/screen/PopupCloser.h"
#include "app/coding/screen/SavePopupCloser.h"
#include "app/coding/widgets/ButtonSoundPlayer.h"
#include "app/coding/widgets/CanvasScalerMatcher.h"
#include "app/coding/widgets/ScrollRectAnimatedArrows.h"
#include "app/coding/screen/LoadPopup.h"
#include "app/coding/screen/ProgramItem.h"
#include "app/developer/UXQuorControl.h"
#include "app/robot/videocut/BindableVideoCutter.h"
#include "app/robot/videocut/SliderTimeScript.h"
#include "app/robot/videocut/VideoCutterButtonsController.h"
#include "app/robot/videocut/VideoCutterController.h"
#include "app/robot/videocut/VideoCutterUIController.h"
#include "app/robot/videocut/VideoPlayerComponent.h"
#include "engine/ui/RangeSlider.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RawImage.h"
#include "app/coding/screen/SavePopup.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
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
#include "app/foundation/cache/AssetCacheGeneralManager.h"
#include "app/foundation/cache/AssetCacheText.h"
#include "app/foundation/cache/ui/BoundUIImage.h"
#include "app/foundation/cache/ui/RemoteUIImage.h"
#include "app/foundation/ui/BoundImage.h"
#include "app/foundation/ui/BoundProfileIcon.h"
#include "app/foundation/ui/BoundTimerText.h"
#include "app/foundation/ui/StyledTextOpenLink.h"
#include "app/foundation/ui/AutoEnableOnAwake.h"
#include "app/foundation/ui/BoundBoolAnimation.h"
#include "app/foundation/ui/BoundGraphicColor.h"
#include "app/foundation/ui/BoundInputField.h"
#include "app/foundation/ui/BoundIntWithOffset.h"
#include "app/foundation/ui/BoundLocalizeStyledText.h"
#include "app/foundation/ui/BoundRadialImage.h"
#include "app/foundation/ui/BoundToggle.h"
#include "app/foundation/ui/ButtonSelectionToggler.h"
#include "app/foundation/ui/ButtonStatus.h"
#include "app/foundation/ui/IconScaleOnZ.h"
#include "app/foundation/ui/LocalizedBoundStyledText.h"
#include "app/foundation/ui/TriggeredImageSprite.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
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
#include "app/games/BindableGamesPopupManager.h"
#include "app/games/CustomBoundStyledText.h"
#include "app/games/basket/BallOutOfBorderController.h"
#include "app/games/basket/BallTriggerController.h"
#include "app/games/basket/BasketCourtTrigger.h"
#include "app/games/basket/BasketGameManager.h"
#include "app/games/basket/BasketHoldButton.h"
#include "app/games/basket/BasketHoopController.h"
#include "app/games/basket/BasketKeyboardInput.h"
#include "app/games/basket/BasketLifeController.h"
#include "app/games/basket/BasketManager.h"
#include "app/games/basket/BasketPlayerManager.h"
#include "app/games/basket/BasketRobot.h"
#include "app/games/basket/BasketSFXManager.h"
#include "app/games/basket/BasketThrowRangeController.h"
#include "app/games/golf/ButtonAlphaToggler.h"
#include "app/games/golf/GolfBallManager.h"
#include "app/games/golf/GolfCourseData.h"
#include "app/games/golf/GolfCoursesScoreManager.h"
#include "app/games/golf/GolfDirectionalArrowController.h"
#include "app/games/golf/GolfGameManager.h"
#include "app/games/golf/GolfMainCameraManager.h"
#include "app/games/golf/GolfManager.h"
#include "app/games/golf/GolfRobot.h"
#include "app/games/golf/GolfSFXManager.h"
#include "app/games/golf/GolfStokesLeftController.h"
#include "app/games/golf/HandlePowerControl.h"
#include "app/games/golf/HoleTriggerController.h"
#include "app/games/golf/ImageAlphaToggler.h"
#include "app/games/basket/BoundSlider.h"
#include "app/games/boxing/BoundRadialImageSmoothed.h"
#include "app/games/boxing/ChangeMeshColorOnStatus.h"
#include "app/games/boxing/PauseButtonController.h"
#include "app/games/boxing/BoxingKeyboardInput.h"
#include "app/games/boxing/BoxingViews.h"
#include "app/games/boxing/BoxingBot.h"
#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/BoxingPlayer.h"
#include "app/games/boxing/BoxingSceneManager.h"
#include "app/games/boxing/BoxingSoundEffectsManager.h"
#include "app/robot/BleRobot.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/robot/camera/Bootstrap.h"
#include "app/robot/camera/CameraCapture.h"
#include "app/robot/diagnostics/DiagnosticCalculator.h"
#include "app/robot/pose/AIcontroller.h"
#include "app/robot/pose/PoseTrackingGraph.h"
#include "app/robot/pose/PoseTrackingSolution.h"
#include "app/robot/skeleton/PoseLandmarkListAnnotation2D.h"
#include "app/robot/skeleton/PoseLandmarkListAnnotationController2D.h"
#include "app/coding/ProgramPlayer.h"
#include "app/foundation/binding/BoundStatusAnimation.h"
#include "app/foundation/binding/BoundStyledText.h"
#include "app/foundation/binding/BoundUIGraphics.h"
#include "app/foundation/localization/BoundLocalizedText.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "app/foundation/localization/LocalizeStyledText.h"
#include "app/foundation/localization/LocalizeUIImage.h"
#include "app/robot/defaultactions/DefaultActions.h"
#include "app/robot/collision/CollisionSkeletonController.h"
#include "app/robot/collision/SkeletonArm.h"
#include "app/robot/mirroring/UserActionPlayer.h"
#include "app/robot/useraction/UserActionController.h"
#include "app/robot/useraction/UserActionManager.h"
#include "app/robot/useraction/UserActionRecorder.h"
#include "app/robot/recording/ManagedGestureRecorder.h"
#include "app/scenes/ConsoleLabel.h"
#include "app/dance/DanceManagerV2.h"
#include "app/dance/DanceStepScreens.h"
#include "app/dance/TutorialManager.h"
#include "app/dance/VideoMerger.h"
#include "app/dance/reelmill/FfmpegCommand.h"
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
#include "app/shell/views/ActiveOnBinding.h"
#include "app/shell/profile/AchievementsCheckerGroup.h"
#include "app/shell/profile/AchievementsPopupGroupSingleton.h"
#include "app/shell/profile/EnableOnStringNotEmpty.h"
#include "app/shell/profile/IconRingArrows.h"
#include "app/shell/profile/IconScaleView.h"
#include "app/shell/profile/IconsCarouselController.h"
#include "app/shell/profile/ProfilePageManager.h"
#include "app/scenes/RobotStateLabel.h"
#include "app/robot/training/BoundDeleteButton.h"
#include "app/robot/training/CameraScreen.h"
#include "app/robot/training/DeleteUserActionManager.h"
#include "app/robot/training/TrainingActionsList.h"
#include "app/robot/training/TrainingManagerV2.h"
#include "app/robot/training/UserActionItemManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render3d/Camera.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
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
  // Declared without a body because it appears inside a requires-expression, which the compiler
  // type-checks and does not execute. Being a template, one conversion can stand for an int, a
  // pointer or a nested struct alike, so a nested aggregate counts as a single field and not as
  // the sum of its own members.
  template <class T>
  operator T() const;  // NOLINT(google-explicit-constructor): only used unevaluated.
};

// Callers name T alone, so Seen starts empty and gains one AnyField per recursion. For a struct
// with two members, T{a} and T{a, a} compile and T{a, a, a} does not, so the recursion stops with
// two types in Seen and returns 2. T has to be an aggregate: giving a Fields struct a constructor
// changes which brace lists compile, and with that the count.
template <class T, class... Seen>
constexpr size_t FieldCount() {
  // A brace list with too many elements makes the requires-expression false and is no compile
  // error, because the expression depends on template parameters. The if constexpr then discards
  // the recursive call, which is what ends the chain of instantiations; with a plain if the
  // compiler would go on instantiating longer lists without end.
  if constexpr (requires { T{Seen{}..., AnyField{}}; })
    return FieldCount<T, Seen..., AnyField>();
  else
    return sizeof...(Seen);
}

// The tree a maker fills: an inactive root (so that no callback of the source or of the copy runs
// and the fields stay exactly as set) with a part below it that references inside the tree point
// to, and an object outside the tree that references keep pointing to.
struct Tree {
  // Carries the component under test, which a check later finds with GetComponent on the root. The
  // helper components that entries need go on the part or on the outside object, so the root holds
  // just the one being copied.
  engine::SceneObject* root = nullptr;
  // Created as the first child of the root. Mirror relies on that position to find the matching
  // part in a copy, so a child inserted before it would make the checks look at the wrong object.
  engine::SceneObject* part = nullptr;
  // Stays null in a tree made by Mirror, because the outside object is not copied. A check for an
  // outside reference therefore reads at.source.outside; at.copy.outside would compare against
  // null.
  engine::SceneObject* outside = nullptr;
  // Made once by MakeTree, so entries can point to an audio source on the part without adding
  // another. Entries that do add a second one cannot find theirs through this pointer.
  engine::AudioSource* partSource = nullptr;
  // The transform of the part itself, seen as a RectTransform. It is the same object as
  // &part->GetTransform(), so a reference set through one may be checked through the other.
  engine::RectTransform* partRect = nullptr;
  // Serves as the target of label references across the table. Several text fields of one
  // component may point to it, and in the copy they must then share the copied label.
  engine::RichTextLabel* partLabel = nullptr;
  // Null in a mirrored tree for the same reason as outside: expectations about it go through
  // at.source.
  engine::AudioSource* outsideSource = nullptr;
};

// Where a copied reference must point: into the copy for a target inside the source tree.
struct Copied {
  // Held by reference: the struct is built on the spot in the test from two local trees and is
  // used during the check call, so it must not be stored beyond it. An inside target is expected
  // at copy, and an outside one at source.
  const Tree& source;
  const Tree& copy;
};

// The component type is erased here. Entry<T> buries T in the two closures, which lets components
// of unrelated types sit in one vector and be driven by one loop.
struct Case {
  // The class name without its namespaces, spelled as it follows the word class in the header,
  // since the coverage test compares it with names scanned from there. The entry for
  // Morvane::Quor::Boxing::BoxingBot is thus "BoxingBot". It also names the source root and labels
  // failures of the entry.
  std::string className;
  // Adds the component with every editor field set to something other than its default.
  std::function<void(Tree&)> make;
  // Checks every editor field of the copy against the source.
  std::function<void(const engine::SceneObject& source, const engine::SceneObject& copy, const Copied& at)> check;
};

// Builds one row of the table. Both functions may be left out: the row then still adds the
// component, copies it and demands that the copy has one. A row with a setter and no check would
// set values that nobody compares, so the two are given together.
template <class T>
Case Entry(std::string name, std::function<void(T&, Tree&)> set = {},
           std::function<void(const T&, const T&, const Copied&)> check = {}) {
  Case c;
  c.className = std::move(name);
  // The setter is captured by value because the closure outlives this call and the parameters with
  // it. The inner lambda captures by reference, which holds only as long as AddComponent runs it
  // before returning. Through it the setter receives the new component together with the tree, so
  // it can add helper components to the part while configuring.
  c.make = [set](Tree& tree) {
    tree.root->AddComponent<T>([&](T& t) {
      if (set) set(t, tree);
    });
  };
  // The asserts return from this closure alone, so a missing component skips the comparison for
  // one class and the loop in the test goes on with the next. Asserts of this kind need a function
  // that returns void, which is also why the check functions in the table return nothing.
  c.check = [check](const engine::SceneObject& source, const engine::SceneObject& copy, const Copied& at) {
    const T* from = source.GetComponent<T>();
    const T* to = copy.GetComponent<T>();
    ASSERT_NE(from, nullptr);
    // A null here means that the copy lost the component. Stopping at this point keeps the check
    // below from dereferencing a null pointer.
    ASSERT_NE(to, nullptr);
    if (check) check(*from, *to, at);
  };
  return c;
}

// Each call makes a separate clip, and comparing two shared pointers compares identity. Expecting
// the copy's clip to equal the source's therefore demands that the asset is shared and not
// duplicated, and two clip fields that were swapped in copying would differ as well.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) { return engine::AudioClip::Make(name, 0.5); }

// Builds two steps that each hold one animation of the given duration. Sequence(0.25f) gives
// animations.size() == 2 and animations[0].animations[0].duration == 0.25f, so the two nested
// vectors both have content that a shallow or skipped copy would lose.
AsyncAnimationSequence Sequence(float duration) {
  AsyncAnimation a;
  a.duration = duration;
  AsyncAnimationParallel group;
  group.animations.push_back(a);
  AsyncAnimationSequence s;
  s.animations.push_back(group);
  // The group is stored by value, so pushing it twice yields two equal steps. Two entries make the
  // outer size distinguishable from an empty sequence and from one with a single step.
  s.animations.push_back(group);
  return s;
}

// Goes from the outside in: the sizes first, then that there is a first step and a first animation
// in it, and only then the duration. The indexing in the last line is valid because of the asserts
// before it. A failing assert leaves this helper, while the caller carries on with its remaining
// expectations.
void ExpectSequence(const AsyncAnimationSequence& from, const AsyncAnimationSequence& to) {
  ASSERT_EQ(to.animations.size(), from.animations.size());
  ASSERT_FALSE(to.animations.empty());
  ASSERT_FALSE(to.animations[0].animations.empty());
  EXPECT_EQ(to.animations[0].animations[0].duration, from.animations[0].animations[0].duration);
}

// Makes a condition with a single comparison on the property "Score". The value is text:
// Combination("5") asks for GreaterThan with the target value "5". Callers pass different values
// so that two conditions in one component can be told apart after copying.
MultiBindingTrigger Combination(const std::string& value) {
  BindingTrigger t;
  t.bindingTarget.targetProperty = "Score";
  t.targetValue = value;
  t.compareType = BindingTrigger::CompareType::GreaterThan;
  MultiBindingTrigger m;
  m.triggers.push_back(t);
  return m;
}

// Compares the first trigger in full, down to the property inside its binding target, since the
// conditions built by Combination hold exactly one. The size is asserted first so that indexing an
// empty list cannot happen when the copy lost its triggers.
void ExpectCombination(const MultiBindingTrigger& from, const MultiBindingTrigger& to) {
  ASSERT_EQ(to.triggers.size(), from.triggers.size());
  ASSERT_FALSE(to.triggers.empty());
  EXPECT_EQ(to.triggers[0].targetValue, from.triggers[0].targetValue);
  EXPECT_EQ(to.triggers[0].compareType, from.triggers[0].compareType);
  EXPECT_EQ(to.triggers[0].bindingTarget.targetProperty, from.triggers[0].bindingTarget.targetProperty);
}

// The editor fields of a fighter, each off its default, with its animator inside the tree.
void SetBoxer(Morvane::Quor::Boxing::BoxingEntity& e, Tree& tree) {
  // Ties this setter to the struct at compile time. A fourteenth field makes FieldCount return 14
  // and the build stops with the message; the remedy is to set the field here, compare it in
  // ExpectBoxer and then raise the number. The same guard is used by the entries further down.
  static_assert(FieldCount<Morvane::Quor::Boxing::BoxingEntity::Fields>() == 13, "set and check the new field here");
  auto& f = e.fields;
  // AddComponent returns a reference, so its address is what the field stores. The animator goes
  // on the part, which makes this a reference inside the tree that the copy has to redirect.
  f.animator = &tree.part->AddComponent<engine::Animator>();
  f.startingHealthValue = 150;
  // Related values differ on purpose: 12 against 55 for the damages, 1.5 against 0.75 for the
  // speeds, and 0.3, 0.6 and 0.35 for the three recovery delays. A copy that filled one field from
  // its neighbour would show up as a mismatch.
  f.normalHitDamage = 12;
  f.superHitDamage = 55;
  f.normalHitSpeed = 1.5f;
  f.superHitSpeed = 0.75f;
  f.parrySpeed = 6;
  f.parryDuration = 0.4f;
  f.normalHitRecoveryDelay = 0.3f;
  f.superHitRecoveryDelay = 0.6f;
  f.parryRecoveryDelay = 0.35f;
  f.damageReduction = 0.25f;
  f.bot = true;
}

// The counterpart of SetBoxer, used for the fighter base as well as its subclasses. Plain values
// are compared with the source, while the animator is compared with the one on the copied part,
// since equality with the source would mean that the copy still drives the original.
void ExpectBoxer(const Morvane::Quor::Boxing::BoxingEntity& from, const Morvane::Quor::Boxing::BoxingEntity& to,
                 const Copied& at) {
  const auto& a = from.fields;
  const auto& b = to.fields;
  // The lookup by type works because SetBoxer puts exactly one Animator on the part. An entry that
  // added another before it would need a different way to name the expected one.
  EXPECT_EQ(b.animator.Get(), at.copy.part->GetComponent<engine::Animator>());
  EXPECT_EQ(b.startingHealthValue, a.startingHealthValue);
  EXPECT_EQ(b.normalHitDamage, a.normalHitDamage);
  EXPECT_EQ(b.superHitDamage, a.superHitDamage);
  EXPECT_EQ(b.normalHitSpeed, a.normalHitSpeed);
  EXPECT_EQ(b.superHitSpeed, a.superHitSpeed);
  EXPECT_EQ(b.parrySpeed, a.parrySpeed);
  EXPECT_EQ(b.parryDuration, a.parryDuration);
  EXPECT_EQ(b.normalHitRecoveryDelay, a.normalHitRecoveryDelay);
  EXPECT_EQ(b.superHitRecoveryDelay, a.superHitRecoveryDelay);
  EXPECT_EQ(b.parryRecoveryDelay, a.parryRecoveryDelay);
  EXPECT_EQ(b.damageReduction, a.damageReduction);
  EXPECT_EQ(b.bot, a.bot);
}

template <class T>
Case BoxerEntry(std::string name) {
  // T may be a subclass of BoxingEntity: both helpers take the base by reference, so the thin
  // lambdas exist to convert from the concrete type. The component is nevertheless added, copied
  // and looked up as T, which exercises the copy of the real class.
  return Entry<T>(
      std::move(name), [](T& e, Tree& tree) { SetBoxer(e, tree); },
      [](const T& from, const T& to, const Copied& at) { ExpectBoxer(from, to, at); });
}

// A listener object for the events wired in the editor.
class Listener : public engine::Component {
 public:
  // The bodies are empty because the checks count registered listeners and do not raise the
  // events. What matters is the signature, which has to fit the event: no argument here, a bool
  // for RaisedWith and an engine::Value for Selected.
  void Raised() {}
  void RaisedWith(bool value) { (void)value; }
  void Selected(engine::Value value) { (void)value; }
};

// Fills the fields that bound views share, so an entry for such a view calls this first and then
// sets its own. The struct is passed instead of the view, which lets one helper serve view classes
// of different types.
void SetBinding(SingleBoundBehaviour::BindingFields& b, Tree& tree) {
  static_assert(FieldCount<SingleBoundBehaviour::BindingFields>() == 7, "set and check the new field here");
  b.bindingTarget.targetProperty = "Name.Length";
  b.emptyOnNull = true;
  b.animateFromNull = true;
  // The sequence before a change and the one after it get different durations, 0.25 and 0.75. With
  // equal durations a copy that exchanged the two would go unnoticed.
  b.animateBeforeChange = Sequence(0.25f);
  b.animateToNull = true;
  b.animateAfterChange = Sequence(0.75f);
  // The audio source made by MakeTree lies inside the tree, so ExpectBinding looks for the copied
  // part's source and not for this one.
  b.audioSource = tree.partSource;
}

// Takes at in addition to the two structs because of the audio source alone: the other six fields
// are compared with the source, but that one has to be compared with the object the copy should
// now own.
void ExpectBinding(const SingleBoundBehaviour::BindingFields& from, const SingleBoundBehaviour::BindingFields& to,
                   const Copied& at) {
  EXPECT_EQ(to.bindingTarget.targetProperty, from.bindingTarget.targetProperty);
  EXPECT_EQ(to.emptyOnNull, from.emptyOnNull);
  EXPECT_EQ(to.animateFromNull, from.animateFromNull);
  ExpectSequence(from.animateBeforeChange, to.animateBeforeChange);
  EXPECT_EQ(to.animateToNull, from.animateToNull);
  ExpectSequence(from.animateAfterChange, to.animateAfterChange);
  // Get() yields the raw pointer behind the reference wrapper. Equality with at.copy.partSource
  // proves the redirection; the test has already asserted that the copied part is a different
  // object from the original.
  EXPECT_EQ(to.audioSource.Get(), at.copy.partSource);
}

// Adds two conditions that differ in their value, "3" and "7". The length shows that the list was
// copied whole and the values show that its order was kept.
void SetStates(MultiStateBoundBehaviour::StateFields& s) {
  static_assert(FieldCount<MultiStateBoundBehaviour::StateFields>() == 2, "set and check the new field here");
  s.retrigger = true;
  s.triggers.push_back(Combination("3"));
  s.triggers.push_back(Combination("7"));
}

// The sizes are asserted before the loop, which indexes both lists with the same counter. For the
// lists from SetStates, index 0 compares "3" with "3" and index 1 compares "7" with "7"; a
// reversed copy fails at both.
void ExpectStates(const MultiStateBoundBehaviour::StateFields& from, const MultiStateBoundBehaviour::StateFields& to) {
  EXPECT_EQ(to.retrigger, from.retrigger);
  ASSERT_EQ(to.triggers.size(), from.triggers.size());
  for (size_t i = 0; i < to.triggers.size(); ++i) ExpectCombination(from.triggers[i], to.triggers[i]);
}

// Covers the two fields that the built-in moves inherit. It takes the struct, so the three entry
// makers below can reuse it and add whatever fields their kind of move has.
void SetAction(quor::DefaultActionBase::ActionFields& a) {
  static_assert(FieldCount<quor::DefaultActionBase::ActionFields>() == 2, "set and check the new field here");
  a.BlockGroup = quor::UserActionType::GOLF;
  a.LocalizationString = "move.copied";
}

// Both fields are plain values, so comparing with the source is enough and no tree is needed.
void ExpectAction(const quor::DefaultActionBase::ActionFields& from, const quor::DefaultActionBase::ActionFields& to) {
  EXPECT_EQ(to.BlockGroup, from.BlockGroup);
  EXPECT_EQ(to.LocalizationString, from.LocalizationString);
}

// A built-in move with no editor fields beyond the base's.
template <class T>
Case MoveEntry(std::string name) {
  // The tree parameter goes unnamed because this kind of move refers to no other object. Giving
  // such a move a field of its own means replacing its row with a written-out one, since this
  // maker would leave the new field unset.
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
        // The count is taken on the shared HiddenDriveAction struct and not on T, so one guard
        // covers the four drive moves that use this maker.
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
  // The delays are 0.7 and 0.9, different from each other, so filling the second from the first
  // would be caught. As with the drive moves, the guard looks at the shared struct that T inherits
  // its fields from.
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
  // The key is stored as text and compared as text. Nothing here translates it, so "copied.key"
  // need not exist in a language table.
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

// A template instead of a function on a common base, because it only needs a member called
// persistent. It is called first in the setters of the singleton entries and leaves their other
// fields to them.
template <class T>
void SetPersistent(T& singleton) {
  singleton.persistent = true;
}

template <class T>
void ExpectPersistent(const T& from, const T& to) {
  // Pins the source to true before comparing. Equality alone would also hold if neither object had
  // the flag set, and then the row would say nothing about whether the flag is carried over.
  EXPECT_TRUE(from.persistent);
  EXPECT_EQ(to.persistent, from.persistent);
}

// The entry of a bound view with no editor fields beside the bound view's.
template <class T>
Case BoundEntry(std::string name) {
  // Shortens the rows of views that bring no fields of their own. A view that gains one needs a
  // full Entry, with SetBinding followed by the new assignment.
  return Entry<T>(
      std::move(name), [](T& v, Tree& tree) { SetBinding(v.binding, tree); },
      [](const T& from, const T& to, const Copied& at) { ExpectBinding(from.binding, to.binding, at); });
}

// One entry per app component class. Classes without editor fields of their own still have one, so
// that copying them is exercised and adding a field later shows here.
// The coding screen's views, spawners and draggers: the kind and look of the base classes.
std::shared_ptr<engine::Sprite> TestSprite() {
  // Each call returns a new sprite over a new texture. The pictures look the same, but the checks
  // compare handles, so sprites in different fields still count as different and a copy must share
  // the very sprite that the source has.
  return engine::Sprite::FromTexture(engine::Texture::Filled(2, 2, engine::Color::White()));
}
// The type sits in the base that blocks and spawners share, so SetLook and SetSpawner both begin
// with this call. LOOP_END is used for whatever class is being filled: nothing acts on the value
// while the tree is inactive.
void SetHolder(quor::DataHolder& h) { h.holder.type = quor::BlockType::LOOP_END; }
void ExpectHolder(const quor::DataHolder& from, const quor::DataHolder& to) {
  EXPECT_EQ(to.holder.type, from.holder.type);
}
// Fills the base part first and then the block's own colours, following the class hierarchy. The
// tree is accepted although no reference is set, which gives it the same shape as
// SetParameterLook.
void SetLook(quor::Block& b, Tree& tree) {
  static_assert(FieldCount<quor::Block::LookFields>() == 2, "set and check the new field here");
  SetHolder(b);
  (void)tree;
  // Opaque red for the default state and opaque green for the inactive one. Alpha is 1 in both, so
  // the difference lies in the colour channels and exchanging the fields would be seen.
  b.look.defaultColor = {1, 0, 0, 1};
  b.look.inactiveColor = {0, 1, 0, 1};
}
// Mirrors SetLook step by step, beginning with the holder. It needs no Copied argument since the
// fields it looks at are values and not references.
void ExpectLook(const quor::Block& from, const quor::Block& to) {
  ExpectHolder(from, to);
  EXPECT_EQ(to.look.defaultColor, from.look.defaultColor);
  EXPECT_EQ(to.look.inactiveColor, from.look.inactiveColor);
}
// Builds on SetLook, so a parameter block gets the holder type, the two look colours and then
// these five fields. Its text colours are blue and yellow, unlike the red and green of the look,
// which would reveal a mix-up between the two structs.
void SetParameterLook(quor::ParameterBlock& b, Tree& tree) {
  static_assert(FieldCount<quor::ParameterBlock::ParameterFields>() == 5, "set and check the new field here");
  SetLook(b, tree);
  // Adds an Image to the part. Entries that call this helper must not add another one if they want
  // to find theirs by type, since a lookup by type does not tell two images apart.
  b.parameterLook.parameter = &tree.part->AddComponent<engine::Image>();
  // The two text fields point to the same label. In the copy both have to end at the copied label,
  // which also shows that one target can be redirected for several fields.
  b.parameterLook.indexText = tree.partLabel;
  b.parameterLook.debugText = tree.partLabel;
  b.parameterLook.defaultTextColor = {0, 0, 1, 1};
  b.parameterLook.inactiveTextColor = {1, 1, 0, 1};
}
// References are expected on the copied part and colours as in the source. The image is looked up
// by type there, which works because SetParameterLook added a single one.
void ExpectParameterLook(const quor::ParameterBlock& from, const quor::ParameterBlock& to, const Copied& at) {
  ExpectLook(from, to);
  EXPECT_EQ(to.parameterLook.parameter.Get(), at.copy.part->GetComponent<engine::Image>());
  EXPECT_EQ(to.parameterLook.indexText.Get(), at.copy.partLabel);
  EXPECT_EQ(to.parameterLook.debugText.Get(), at.copy.partLabel);
  EXPECT_EQ(to.parameterLook.defaultTextColor, from.parameterLook.defaultTextColor);
  EXPECT_EQ(to.parameterLook.inactiveTextColor, from.parameterLook.inactiveTextColor);
}
template <class T>
Case ParameterViewEntry(std::string name) {
  // For block classes whose fields all come from ParameterBlock. ArmsBlock has three sprites in
  // addition and therefore gets a written-out entry that calls the same two helpers.
  return Entry<T>(
      std::move(name), [](T& v, Tree& tree) { SetParameterLook(v, tree); },
      [](const T& from, const T& to, const Copied& at) { ExpectParameterLook(from, to, at); });
}
// The same colours as in SetLook, but in a different struct: a spawner has the holder in common
// with a block and keeps its colours under spawner.
void SetSpawner(quor::Spawner& s) {
  static_assert(FieldCount<quor::Spawner::SpawnerFields>() == 2, "set and check the new field here");
  SetHolder(s);
  s.spawner.defaultColor = {1, 0, 0, 1};
  s.spawner.inactiveColor = {0, 1, 0, 1};
}
void ExpectSpawner(const quor::Spawner& from, const quor::Spawner& to) {
  ExpectHolder(from, to);
  EXPECT_EQ(to.spawner.defaultColor, from.spawner.defaultColor);
  EXPECT_EQ(to.spawner.inactiveColor, from.spawner.inactiveColor);
}
// Serves the spawners without extra settings. The ones that carry a status, a movement or an
// action id call SetSpawner themselves and add that field.
template <class T>
Case SpawnerEntry(std::string name) {
  return Entry<T>(
      std::move(name), [](T& v, Tree&) { SetSpawner(v); },
      [](const T& from, const T& to, const Copied&) { ExpectSpawner(from, to); });
}

// Sets the three fields of a detail popup: a block type, a duration and a curve. They are values,
// which is why no tree is passed here.
void SetPopup(quor::DetailPopup& p) {
  static_assert(FieldCount<quor::DetailPopup::PopupFields>() == 3, "set and check the new field here");
  p.popupFields.type = quor::BlockType::MOVE;
  p.popupFields.duration = 0.25f;
  // A straight line from (0, 0) to (2, 1), so it reads 1 at time 2. Ending at 2 and not at 1 keeps
  // it from being mistaken for a line over the unit interval.
  p.popupFields.curve = engine::AnimationCurve::Linear(0, 0, 2, 1);
}
void ExpectPopup(const quor::DetailPopup& from, const quor::DetailPopup& to) {
  EXPECT_EQ(to.popupFields.type, from.popupFields.type);
  EXPECT_EQ(to.popupFields.duration, from.popupFields.duration);
  EXPECT_EQ(to.popupFields.curve, from.popupFields.curve);
}
template <class T>
Case ListPopupEntry(std::string name) {
  // For popups that show a list. The program name label belongs to listFields, a struct beside
  // popupFields, so it is set and compared here and not in SetPopup.
  return Entry<T>(
      std::move(name),
      [](T& p, Tree& tree) {
        SetPopup(p);
        p.listFields.programName = tree.partLabel;
      },
      [](const T& from, const T& to, const Copied& at) {
        ExpectPopup(from, to);
        EXPECT_EQ(to.listFields.programName.Get(), at.copy.partLabel);
      });
}

// The coding screen's popups need the tree, unlike the detail popups above: four of their six
// fields refer to objects. Open and close position share the part's transform, and the popup field
// refers to the part as an object.
void SetCodingPopup(quor::Popup& p, Tree& tree) {
  static_assert(FieldCount<quor::Popup::PopupFields>() == 6, "set and check the new field here");
  p.popupFields.openTransform = tree.partRect;
  p.popupFields.closeTransform = tree.partRect;
  p.popupFields.duration = 0.25f;
  p.popupFields.curve = engine::AnimationCurve::Linear(0, 0, 2, 1);
  p.popupFields.popup = tree.part;
  // The CanvasGroup created here is found again by type, in ExpectCodingPopup and in the LoadPopup
  // entry, which uses it for a second field. That entry depends on this helper having run first.
  p.popupFields.background = &tree.part->AddComponent<engine::CanvasGroup>();
}
// The popup itself, its two positions and its background have to be redirected to the copy, while
// duration and curve must merely be equal to the source. Comparing popup with at.copy.part checks
// a reference to an object and not to one of its components.
void ExpectCodingPopup(const quor::Popup& from, const quor::Popup& to, const Copied& at) {
  EXPECT_EQ(to.popupFields.openTransform.Get(), at.copy.partRect);
  EXPECT_EQ(to.popupFields.closeTransform.Get(), at.copy.partRect);
  EXPECT_EQ(to.popupFields.duration, from.popupFields.duration);
  EXPECT_EQ(to.popupFields.curve, from.popupFields.curve);
  EXPECT_EQ(to.popupFields.popup.Get(), at.copy.part);
  EXPECT_EQ(to.popupFields.background.Get(), at.copy.part->GetComponent<engine::CanvasGroup>());
}

// Builds the table anew on each call. The tests do not depend on the order of the rows, and a row
// takes effect only when its make function is called, so the coverage test can read the names
// without touching the scene. A new component class under app/ needs a row here, or a place in
// kAbstractBases if it cannot be added by itself.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  // Seven clips and one audio source make up the eight fields. The clips are assets, which the
  // copy shares with the source, whereas the audio source is a component on the part and has to be
  // replaced by the copied one.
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
        // The return type is spelled out because a lambda without one deduces a value: the
        // reference from CreateObject would be dropped and the body would try to return a copy of
        // the object. The other template lambdas in the table do the same.
        c.fields.collectionElementTemplate = [](engine::Transform* parent) -> engine::SceneObject& {
          return engine::CreateObject("element", parent);
        };
        c.fields.collectionRoot = &tree.part->GetTransform();
        // A listener wired in the editor is part of the configuration and has to travel with the
        // event. It lies on the part, and its Selected method takes the engine::Value that this
        // event passes.
        c.fields.OnItemSelected.AddPersistentListener(tree.part->AddComponent<Listener>(), &Listener::Selected);
      },
      [](const BoundCollection& from, const BoundCollection& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        // A template is a callable, so the check asks whether one is present and does not compare
        // it with the source's.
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
        // One state record is stored twice in stateTransforms. Both records share the clip "move",
        // and the check looks at the second one, so a copy that stopped after the first element
        // would fail.
        RectTransformMovementData state;
        state.disableAfterTransition = true;
        state.clipsPool = {Clip("move")};
        m.fields.stateTransforms = {state, state};
        // Deliberately outside the tree: the copy has to keep this very source. Together with
        // myTransform, which lies inside, the entry covers both kinds of reference in one
        // component.
        m.fields.source = tree.outsideSource;
      },
      [](const BoundRectTransformMovement& from, const BoundRectTransformMovement& to, const Copied& at) {
        ExpectStates(from.multiState, to.multiState);
        EXPECT_EQ(to.fields.transitionCurve.Keys(), from.fields.transitionCurve.Keys());
        EXPECT_EQ(to.fields.transitionTime, from.fields.transitionTime);
        EXPECT_EQ(to.fields.myTransform.Get(), at.copy.partRect);
        // This reference sits inside a nested struct and not directly among the fields, so the
        // redirection has to reach down into defaultTransform as well.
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
        // The part record is used three times: once in the default and, through copies of the
        // default, once in each state. The extra push_back then gives the second state two
        // records, so the expected sizes are 1 for the default and 2 for stateTransforms[1]. The
        // unequal lengths show that the nested lists are copied individually.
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
        // The transform lies two levels down, in a record in a list in a struct. It must still be
        // redirected to the copied part.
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
        // The field refers to the manager through the interface IBindingNotify and not through its
        // class. The redirection must therefore work from an interface reference to the matching
        // component in the copy.
        c.fields.bindableComponentContext = &tree.part->AddComponent<quor::GameManager>();
      },
      [](const BindingContextBase&, const BindingContextBase& to, const Copied& at) {
        // The component found by type is converted to the interface before comparing, so that both
        // sides have the same static type. An interface base can lie at another address than the
        // whole object, which makes this conversion more than a matter of notation.
        EXPECT_EQ(to.fields.bindableComponentContext.Get(),
                  static_cast<IBindingNotify*>(at.copy.part->GetComponent<quor::GameManager>()));
      }));
  // The condition, the two restricting flags and the event are each set. The listener takes a bool
  // because that is what this event hands over.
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
  // Uses two different sound kinds for true and false, PanelIn2 and Swoosh. They are enum values,
  // so no clip or manager has to exist for the comparison.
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
  // Combines a flag, a nested sequence and an inside reference. The flag asks for a start-time
  // trigger, which stays without effect here because the inactive root keeps the callbacks from
  // running.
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
        // The same kind of field as in the trigger entry above, this time with the outside source.
        // The check therefore names at.source and fails if the copy had redirected it.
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
  // The text field holds an ITextLabel, an interface, while the tree keeps the label as its
  // concrete class. The check converts the expected label to the interface for the comparison.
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
  // Uses one input field and one button on the part, each found again by its type. The icon id is
  // a string, and "7" is compared as text.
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
  // This class keeps its list directly as a member without a Fields struct, so there is nothing
  // for FieldCount to count. The two filter kinds are compared as an ordered list, and a copy with
  // the same kinds in the other order would fail.
  cases.push_back(Entry<RectTransformAnimationFilter>(
      "RectTransformAnimationFilter",
      [](RectTransformAnimationFilter& f, Tree&) {
        f.filters = {RectTransformAnimationFilterType::PivotX, RectTransformAnimationFilterType::SizeDeltaY};
      },
      [](const RectTransformAnimationFilter& from, const RectTransformAnimationFilter& to, const Copied&) {
        EXPECT_EQ(to.filters, from.filters);
      }));
  // Negates whatever the default is instead of assigning a constant. The value is then off its
  // default even if that default is changed later, and the comparison keeps its meaning.
  cases.push_back(Entry<BoundCollectionItemSelection>(
      "BoundCollectionItemSelection",
      [](BoundCollectionItemSelection& s, Tree&) { s.addActionToButtonOnStart = !s.addActionToButtonOnStart; },
      [](const BoundCollectionItemSelection& from, const BoundCollectionItemSelection& to, const Copied&) {
        EXPECT_EQ(to.addActionToButtonOnStart, from.addActionToButtonOnStart);
      }));
  // A singleton whose only configured value is the flag. Source and copy exist side by side in
  // this test, which is possible because the inactive tree runs no callbacks that could react to a
  // second instance.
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
        // One record with a graphic, a colour and a text is used for the default and again for the
        // second state. The first state stays empty, so the expected lengths are 1 for the default
        // and 1 for stateData[1], in a list of 2.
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
        // Checks the curve by what it yields: the line from (0, 0) to (2, 1) has to read 1 at time
        // 2. Other entries compare the keys or the curve as a whole.
        EXPECT_FLOAT_EQ(to.fields.transitionCurve.Evaluate(2), 1);
        EXPECT_FLOAT_EQ(to.fields.transitionTime, 0.25f);
        ASSERT_EQ(to.fields.defaultData.graphics.size(), 1u);
        const engine::Graphic* copied = to.fields.defaultData.graphics[0].graphic.Get();
        ASSERT_TRUE(copied != nullptr);
        // Instead of looking the graphic up by type, the check asks for two things: it is not the
        // original one, and it belongs to the copied part. That holds no matter which other
        // components sit on the part.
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
        // MakeTree already put an audio source on the part, so this is the second one. A lookup by
        // type could return the other, which is why the check compares the owner of the copied
        // source with the copied part.
        v.fields.source = &tree.part->AddComponent<engine::AudioSource>();
        v.fields.defaultData.disableAfterTransition = true;
        // Three default-made records: the length alone is checked for them, and 3 also differs
        // from the two conditions that SetStates adds.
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
  // Switches the three flags off and gives the two confidences different values, 0.25 and 0.75.
  // The graph belongs to this one component and refers to nothing else, hence the unnamed tree.
  cases.push_back(Entry<quor::PoseTrackingGraph>(
      "PoseTrackingGraph",
      [](quor::PoseTrackingGraph& g, Tree&) {
        static_assert(FieldCount<quor::PoseTrackingGraph::Fields>() == 6, "set and check the new field here");
        g.fields.modelComplexity = quor::ModelComplexity::Heavy;
        g.fields.smoothLandmarks = false;
        g.fields.enableSegmentation = false;
        g.fields.smoothSegmentation = false;
        g.fields.minDetectionConfidence = 0.25f;
        g.fields.minTrackingConfidence = 0.75f;
      },
      [](const quor::PoseTrackingGraph& from, const quor::PoseTrackingGraph& to, const Copied&) {
        EXPECT_EQ(to.fields.modelComplexity, from.fields.modelComplexity);
        EXPECT_EQ(to.fields.smoothLandmarks, from.fields.smoothLandmarks);
        EXPECT_EQ(to.fields.enableSegmentation, from.fields.enableSegmentation);
        EXPECT_EQ(to.fields.smoothSegmentation, from.fields.smoothSegmentation);
        EXPECT_EQ(to.fields.minDetectionConfidence, from.fields.minDetectionConfidence);
        EXPECT_EQ(to.fields.minTrackingConfidence, from.fields.minTrackingConfidence);
      }));
  cases.push_back(Entry<quor::PoseTrackingSolution>(
      "PoseTrackingSolution",
      [](quor::PoseTrackingSolution& p, Tree& tree) {
        static_assert(FieldCount<quor::PoseTrackingSolution::Fields>() == 3, "set and check the new field here");
        // The controller is a component of the app that has an entry of its own further down. Here
        // it merely serves as the target of a reference, and its fields stay as they are by
        // default.
        p.fields.poseLandmarksAnnotationController =
            &tree.part->AddComponent<quor::PoseLandmarkListAnnotationController2D>();
        p.fields.runningMode = quor::RunningMode::Sync;
        p.fields.bootstrapTemplate = [](engine::Transform* parent) -> engine::SceneObject& {
          return engine::CreateObject("Bootstrap", parent);
        };
      },
      [](const quor::PoseTrackingSolution&, const quor::PoseTrackingSolution& to, const Copied& at) {
        EXPECT_EQ(to.fields.poseLandmarksAnnotationController.Get(),
                  at.copy.part->GetComponent<quor::PoseLandmarkListAnnotationController2D>());
        EXPECT_EQ(to.fields.runningMode, quor::RunningMode::Sync);
        EXPECT_TRUE(static_cast<bool>(to.fields.bootstrapTemplate));
      }));
  // A drawing controller with one reference and one flag. The annotation it drives is added to the
  // part and must be the copied one afterwards, or the copy would draw through the original.
  cases.push_back(Entry<quor::PoseLandmarkListAnnotationController2D>(
      "PoseLandmarkListAnnotationController2D",
      [](quor::PoseLandmarkListAnnotationController2D& c, Tree& tree) {
        static_assert(FieldCount<quor::PoseLandmarkListAnnotationController2D::Fields>() == 2,
                      "set and check the new field here");
        c.fields.annotation = &tree.part->AddComponent<quor::PoseLandmarkListAnnotation2D>();
        c.fields.visualizeZ = true;
      },
      [](const quor::PoseLandmarkListAnnotationController2D&, const quor::PoseLandmarkListAnnotationController2D& to,
         const Copied& at) {
        EXPECT_EQ(to.fields.annotation.Get(), at.copy.part->GetComponent<quor::PoseLandmarkListAnnotation2D>());
        EXPECT_TRUE(to.fields.visualizeZ);
      }));
  cases.push_back(Entry<quor::PoseLandmarkListAnnotation2D>(
      "PoseLandmarkListAnnotation2D",
      [](quor::PoseLandmarkListAnnotation2D& a, Tree& tree) {
        static_assert(FieldCount<quor::PoseLandmarkListAnnotation2D::Fields>() == 4,
                      "set and check the new field here");
        // Two structs are filled: annotation, which the plain HierarchicalAnnotation entry below
        // also covers, and the class's own fields. The guard above counts the second one, and the
        // other has its guard in that entry.
        a.annotation.isMirrored = true;
        a.annotation.rotationAngle = 90;
        a.fields.landmarkListAnnotation = &tree.part->AddComponent<quor::PointListAnnotation2D>();
        a.fields.connectionListAnnotation = &tree.part->AddComponent<quor::ConnectionListAnnotation2D>();
        a.fields.leftLandmarkColor = engine::Color::Red();
        a.fields.rightLandmarkColor = engine::Color::Blue();
      },
      [](const quor::PoseLandmarkListAnnotation2D&, const quor::PoseLandmarkListAnnotation2D& to, const Copied& at) {
        EXPECT_TRUE(to.annotation.isMirrored);
        EXPECT_EQ(to.annotation.rotationAngle, 90);
        // The point list and the connection list are of different types, so each can be found on
        // the copied part without ambiguity.
        EXPECT_EQ(to.fields.landmarkListAnnotation.Get(), at.copy.part->GetComponent<quor::PointListAnnotation2D>());
        EXPECT_EQ(to.fields.connectionListAnnotation.Get(),
                  at.copy.part->GetComponent<quor::ConnectionListAnnotation2D>());
        EXPECT_EQ(to.fields.leftLandmarkColor, engine::Color::Red());
        EXPECT_EQ(to.fields.rightLandmarkColor, engine::Color::Blue());
      }));
  cases.push_back(Entry<quor::PointListAnnotation2D>(
      "PointListAnnotation2D",
      [](quor::PointListAnnotation2D& l, Tree&) {
        static_assert(FieldCount<quor::PointListAnnotation2D::Fields>() == 2, "set and check the new field here");
        l.fields.color = engine::Color::Red();
        l.fields.sizeDelta = {3, 4};
        // The template is kept in list and not in fields, so the count of 2 above does not include
        // it. The check asks for its presence.
        l.list.annotationTemplate = [](engine::Transform* parent) -> engine::SceneObject& {
          return engine::CreateObject("point", parent);
        };
      },
      [](const quor::PointListAnnotation2D&, const quor::PointListAnnotation2D& to, const Copied&) {
        EXPECT_EQ(to.fields.color, engine::Color::Red());
        EXPECT_EQ(to.fields.sizeDelta, (engine::Vector2{3, 4}));
        EXPECT_TRUE(static_cast<bool>(to.list.annotationTemplate));
      }));
  cases.push_back(Entry<quor::ConnectionListAnnotation2D>(
      "ConnectionListAnnotation2D",
      [](quor::ConnectionListAnnotation2D& l, Tree&) {
        static_assert(FieldCount<quor::ConnectionListAnnotation2D::Fields>() == 2, "set and check the new field here");
        l.fields.color = engine::Color::Red();
        l.fields.lineWidth = 3;
      },
      [](const quor::ConnectionListAnnotation2D&, const quor::ConnectionListAnnotation2D& to, const Copied&) {
        EXPECT_EQ(to.fields.color, engine::Color::Red());
        EXPECT_EQ(to.fields.lineWidth, 3);
      }));
  cases.push_back(Entry<quor::PointAnnotation2D>(
      "PointAnnotation2D",
      [](quor::PointAnnotation2D& p, Tree&) {
        static_assert(FieldCount<quor::PointAnnotation2D::Fields>() == 2, "set and check the new field here");
        p.fields.color = engine::Color::Red();
        p.fields.sizeDelta = {5, 6};
      },
      [](const quor::PointAnnotation2D&, const quor::PointAnnotation2D& to, const Copied&) {
        EXPECT_EQ(to.fields.color, engine::Color::Red());
        EXPECT_EQ(to.fields.sizeDelta, (engine::Vector2{5, 6}));
      }));
  // Makes the same row for two classes. The type travels in an empty std::type_identity object
  // because the parameter of a generic lambda can carry it without constructing a component, and
  // decltype(tag)::type gets it back. Both rows count the fields on LineAnnotation2D, whose line
  // struct is reached through either class.
  auto lineCase = [](auto tag, const char* name) {
    using T = typename decltype(tag)::type;
    return Entry<T>(
        name,
        [](T& l, Tree& tree) {
          static_assert(FieldCount<quor::LineAnnotation2D::LineFields>() == 3, "set and check the new field here");
          l.line.lineRenderer = &tree.part->AddComponent<engine::UILineRenderer>();
          l.line.color = engine::Color::Red();
          l.line.lineWidth = 2;
        },
        [](const T&, const T& to, const Copied& at) {
          EXPECT_EQ(to.line.lineRenderer.Get(), at.copy.part->GetComponent<engine::UILineRenderer>());
          EXPECT_EQ(to.line.color, engine::Color::Red());
          EXPECT_EQ(to.line.lineWidth, 2);
        });
  };
  cases.push_back(lineCase(std::type_identity<quor::LineAnnotation2D>{}, "LineAnnotation2D"));
  cases.push_back(lineCase(std::type_identity<quor::ConnectionAnnotation2D>{}, "ConnectionAnnotation2D"));
  cases.push_back(Entry<quor::HierarchicalAnnotation>(
      "HierarchicalAnnotation",
      [](quor::HierarchicalAnnotation& h, Tree&) {
        static_assert(FieldCount<quor::HierarchicalAnnotation::AnnotationFields>() == 2,
                      "set and check the new field here");
        h.annotation.isMirrored = true;
        h.annotation.rotationAngle = 180;
      },
      [](const quor::HierarchicalAnnotation&, const quor::HierarchicalAnnotation& to, const Copied&) {
        EXPECT_TRUE(to.annotation.isMirrored);
        EXPECT_EQ(to.annotation.rotationAngle, 180);
      }));
  cases.push_back(Entry<quor::Bootstrap>(
      "Bootstrap",
      [](quor::Bootstrap& b, Tree&) {
        static_assert(FieldCount<quor::Bootstrap::Fields>() == 1, "set and check the new field here");
        // The single field is a nested settings struct, which FieldCount counts as one. A value
        // inside it is changed, so the copy has to take over the content of the nested struct too.
        b.fields.appSettings.defaultImageSource = quor::ImageSourceType::Video;
      },
      [](const quor::Bootstrap&, const quor::Bootstrap& to, const Copied&) {
        EXPECT_EQ(to.fields.appSettings.defaultImageSource, quor::ImageSourceType::Video);
      }));
  cases.push_back(Entry<quor::DiagnosticCalculator>(
      "DiagnosticCalculator",
      [](quor::DiagnosticCalculator& d, Tree& tree) {
        static_assert(FieldCount<quor::DiagnosticCalculator::Fields>() == 1, "set and check the new field here");
        // The part gets a graph before the solution is added, so the target of the reference sits
        // beside a graph. The entry itself is about the reference: the calculator in the copy has
        // to point to the copied solution.
        tree.part->AddComponent<quor::PoseTrackingGraph>();
        d.fields.annotation = &tree.part->AddComponent<quor::PoseTrackingSolution>();
      },
      [](const quor::DiagnosticCalculator&, const quor::DiagnosticCalculator& to, const Copied& at) {
        EXPECT_EQ(to.fields.annotation.Get(), at.copy.part->GetComponent<quor::PoseTrackingSolution>());
      }));
  cases.push_back(Entry<quor::AIcontroller>(
      "AIcontroller", [](quor::AIcontroller& m, Tree&) { SetPersistent(m); },
      [](const quor::AIcontroller& from, const quor::AIcontroller& to, const Copied&) { ExpectPersistent(from, to); }));
  cases.push_back(Entry<quor::UserActionRecorder>(
      "UserActionRecorder", [](quor::UserActionRecorder& m, Tree&) { SetPersistent(m); },
      [](const quor::UserActionRecorder& from, const quor::UserActionRecorder& to, const Copied&) {
        ExpectPersistent(from, to);
      }));
  // Without editor fields of their own.
  cases.push_back(Entry<quor::CameraCapture>("CameraCapture"));
  // Two achievements with ids 4 and 9 are listed, and the platinum id is the second of them. The
  // check reads index 1, which expects 9 and so would notice a list that was reversed or cut
  // short. The null in each record stands for the part that this test leaves out.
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
        // The values are given by position: the key "Coding_Play", then 3, which reads back as
        // Value, and 1, which reads back as AchievementId. Being different, they show if the two
        // numbers changed places.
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
        // Positional as well, and nested: one possibility with the key "Dance_Edit_*" whose last
        // number 2 is its LocalUniqueValue, then 5 as AchievementId, 3 as UniqueValue and the
        // flag. Reordering the members of the struct would shift these meanings, and the check by
        // name below would fail.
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
        // The outer braces hold two lists: two key patterns and one pair. In the pair, 31 is the
        // AchievementId and 2 is the NumberCheck. Different lengths, 2 and 1, keep the lists
        // distinguishable.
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
        // One look lies inside the tree and the other outside. In the copied view the first has to
        // be the copied part, and the second has to remain the very object that the source refers
        // to.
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
  // From here on several managers have the persistent flag as their only set value. The flag
  // belongs to the singleton base, and giving such a class a Fields struct calls for a guard and
  // further assignments in its row.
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
        // Two indexes in a fixed order, compared as a whole vector. The type in the expectation is
        // written out because a braced list has no type that the macro could compare with.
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
  // The lower limit becomes -90 and the upper one 95. They differ in size as well as in sign, so
  // an exchange of the two, or a copy that dropped the sign, would be noticed.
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
  // These rows give just a name. The component is added to the root, the tree is copied, and the
  // built-in check of Entry requires the component to exist on both roots.
  cases.push_back(Entry<quor::BluetoothButton>("BluetoothButton"));
  cases.push_back(Entry<quor::WelcomePopup>("WelcomePopup"));
  cases.push_back(Entry<quor::EnableOnStringNotEmpty>("EnableOnStringNotEmpty"));
  cases.push_back(Entry<quor::IconsCarouselController>(
      "IconsCarouselController",
      [](quor::IconsCarouselController& c, Tree& tree) {
        static_assert(FieldCount<quor::IconsCarouselController::Fields>() == 2, "set and check the new field here");
        // The second slot is null on purpose. The size of 2 has to survive, so the copy may not
        // drop empty slots, which would shift the positions of later icons.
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
  // A line key and a placeholder are used as samples of the text settings. They belong to
  // different lines, 3 and 4, so the check cannot be met by one value that was spread over both.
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
        // Filled by position: aspects 1.5 and 2.5, scales 1.2 and 0.9, the flag, and a time range
        // from 1 to 3. The smaller scale is larger than the bigger one, which does no harm because
        // nothing computes with these values here. The check by name fails if the order of the
        // members changes.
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
  // Covers the three relations an object can have to the tree: the part below the root, an object
  // outside, and the root that carries the component itself.
  cases.push_back(Entry<quor::ActiveOnBinding>(
      "ActiveOnBinding",
      [](quor::ActiveOnBinding& a, Tree& tree) {
        static_assert(FieldCount<quor::ActiveOnBinding::Fields>() == 3, "set and check the new field here");
        a.fields.bindingTrigger = Combination("4");
        a.fields.shownWhenTrue = {tree.part, tree.outside};
        a.fields.shownWhenFalse = {tree.root};
      },
      [](const quor::ActiveOnBinding& from, const quor::ActiveOnBinding& to, const Copied& at) {
        ExpectCombination(from.fields.bindingTrigger, to.fields.bindingTrigger);
        ASSERT_EQ(to.fields.shownWhenTrue.size(), 2u);
        EXPECT_EQ(to.fields.shownWhenTrue[0].Get(), at.copy.part);
        EXPECT_EQ(to.fields.shownWhenTrue[1].Get(), at.source.outside);
        ASSERT_EQ(to.fields.shownWhenFalse.size(), 1u);
        // A reference to the source's own root has to become one to the copy's root. Otherwise the
        // copied component would switch the original on and off.
        EXPECT_EQ(to.fields.shownWhenFalse[0].Get(), at.copy.root);
      }));
  cases.push_back(Entry<quor::IconScaleView>(
      "IconScaleView",
      [](quor::IconScaleView& v, Tree& tree) {
        static_assert(FieldCount<quor::IconScaleView::Fields>() == 7, "set and check the new field here");
        // Seven values by position, the icon first. The five scales fall from 1.1 to 0.3 in steps
        // of 0.2, so each is unique, and the easing 6 lies far from them.
        v.fields = {&tree.part->AddComponent<quor::Icon>(), 1.1f, 0.9f, 0.7f, 0.5f, 0.3f, 6};
      },
      [](const quor::IconScaleView&, const quor::IconScaleView& to, const Copied& at) {
        EXPECT_EQ(to.fields.icon.Get(), at.copy.part->GetComponent<quor::Icon>());
        EXPECT_EQ(to.fields.scaled, 1.1f);
        EXPECT_EQ(to.fields.primary, 0.9f);
        EXPECT_EQ(to.fields.secondary, 0.7f);
        EXPECT_EQ(to.fields.tertiary, 0.5f);
        EXPECT_EQ(to.fields.other, 0.3f);
        EXPECT_EQ(to.fields.easing, 6);
      }));
  // The target is another app component, a carousel, which is added to the part for this purpose.
  // Which icons the carousel holds plays no role here.
  cases.push_back(Entry<quor::IconRingArrows>(
      "IconRingArrows",
      [](quor::IconRingArrows& a, Tree& tree) {
        static_assert(FieldCount<quor::IconRingArrows::Fields>() == 1, "set and check the new field here");
        a.fields.carousel = &tree.part->AddComponent<quor::IconsCarouselController>();
      },
      [](const quor::IconRingArrows&, const quor::IconRingArrows& to, const Copied& at) {
        EXPECT_EQ(to.fields.carousel.Get(), at.copy.part->GetComponent<quor::IconsCarouselController>());
      }));
  cases.push_back(Entry<quor::AchievementsCheckerGroup>(
      "AchievementsCheckerGroup", [](quor::AchievementsCheckerGroup& g, Tree&) { SetPersistent(g); },
      [](const quor::AchievementsCheckerGroup& from, const quor::AchievementsCheckerGroup& to, const Copied&) {
        ExpectPersistent(from, to);
      }));
  cases.push_back(Entry<quor::AchievementsPopupGroupSingleton>(
      "AchievementsPopupGroupSingleton", [](quor::AchievementsPopupGroupSingleton& g, Tree&) { SetPersistent(g); },
      [](const quor::AchievementsPopupGroupSingleton& from, const quor::AchievementsPopupGroupSingleton& to,
         const Copied&) { ExpectPersistent(from, to); }));
  // Without editor fields of their own.
  // The golf game.
  cases.push_back(Entry<quor::GolfBallManager>(
      "GolfBallManager",
      [](quor::GolfBallManager& b, Tree& tree) {
        static_assert(FieldCount<quor::GolfBallManager::Fields>() == 6, "set and check the new field here");
        // The camera manager is the one reference among six fields; the rest are numbers. The
        // upper threshold 0.9 and the lower one 0.1 stay apart so that swapping them is visible.
        b.fields.golfCamera = &tree.part->AddComponent<quor::GolfMainCameraManager>();
        b.fields.powerMaxThreshold = 0.9f;
        b.fields.powerMinThreshold = 0.1f;
        b.fields.chargeSpeed = 2;
        b.fields.appliedForce = 8;
        b.fields.rotationSpeed = 30;
      },
      [](const quor::GolfBallManager&, const quor::GolfBallManager& to, const Copied& at) {
        EXPECT_EQ(to.fields.golfCamera.Get(), at.copy.part->GetComponent<quor::GolfMainCameraManager>());
        EXPECT_EQ(to.fields.powerMaxThreshold, 0.9f);
        EXPECT_EQ(to.fields.powerMinThreshold, 0.1f);
        EXPECT_EQ(to.fields.chargeSpeed, 2);
        EXPECT_EQ(to.fields.appliedForce, 8);
        EXPECT_EQ(to.fields.rotationSpeed, 30);
      }));
  // Six clips with six names. They are shared assets, so the same handles are expected in the
  // copy, and a clip found in the wrong slot would be a different object and fail.
  cases.push_back(Entry<quor::GolfSFXManager>(
      "GolfSFXManager",
      [](quor::GolfSFXManager& m, Tree&) {
        static_assert(FieldCount<quor::GolfSFXManager::Fields>() == 6, "set and check the new field here");
        SetPersistent(m);
        m.fields.golfBallWeakHit = Clip("weak");
        m.fields.golfBallStrongHit = Clip("strong");
        m.fields.golfBallTapIntoCup = Clip("cup");
        m.fields.golfBallHitObstacle = Clip("wall");
        m.fields.golfGameLost = Clip("lost");
        m.fields.golfGameWon = Clip("won");
      },
      [](const quor::GolfSFXManager& from, const quor::GolfSFXManager& to, const Copied&) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.golfBallWeakHit, from.fields.golfBallWeakHit);
        EXPECT_EQ(to.fields.golfBallStrongHit, from.fields.golfBallStrongHit);
        EXPECT_EQ(to.fields.golfBallTapIntoCup, from.fields.golfBallTapIntoCup);
        EXPECT_EQ(to.fields.golfBallHitObstacle, from.fields.golfBallHitObstacle);
        EXPECT_EQ(to.fields.golfGameLost, from.fields.golfGameLost);
        EXPECT_EQ(to.fields.golfGameWon, from.fields.golfGameWon);
      }));
  // The single reference points outside, so this row checks that copying leaves it as it was.
  cases.push_back(Entry<quor::GolfRobot>(
      "GolfRobot",
      [](quor::GolfRobot& r, Tree& tree) {
        static_assert(FieldCount<quor::GolfRobot::Fields>() == 1, "set and check the new field here");
        r.fields.debugPivot = tree.outside;
      },
      [](const quor::GolfRobot&, const quor::GolfRobot& to, const Copied& at) {
        EXPECT_EQ(to.fields.debugPivot.Get(), at.source.outside);
      }));
  cases.push_back(Entry<quor::GolfMainCameraManager>("GolfMainCameraManager"));
  cases.push_back(Entry<quor::GolfDirectionalArrowController>("GolfDirectionalArrowController"));
  // A bound view without fields of its own, written out in full; it does the same as a row made
  // with BoundEntry.
  cases.push_back(Entry<quor::HandlePowerControl>(
      "HandlePowerControl", [](quor::HandlePowerControl& v, Tree& tree) { SetBinding(v.binding, tree); },
      [](const quor::HandlePowerControl& from, const quor::HandlePowerControl& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
      }));
  cases.push_back(Entry<quor::ImageAlphaToggler>("ImageAlphaToggler"));
  cases.push_back(Entry<quor::ButtonAlphaToggler>("ButtonAlphaToggler"));
  cases.push_back(Entry<quor::GolfStokesLeftController>("GolfStokesLeftController"));
  cases.push_back(Entry<quor::GolfCourseData>(
      "GolfCourseData",
      [](quor::GolfCourseData& d, Tree&) {
        static_assert(FieldCount<quor::GolfCourseData::Fields>() == 1, "set and check the new field here");
        d.fields.levelIndex = 4;
      },
      [](const quor::GolfCourseData&, const quor::GolfCourseData& to, const Copied&) {
        EXPECT_EQ(to.fields.levelIndex, 4);
      }));
  // A list of references to components instead of a single one. The course data goes on the part,
  // and the element in the copied list must be the one on the copied part.
  cases.push_back(Entry<quor::GolfCoursesScoreManager>(
      "GolfCoursesScoreManager",
      [](quor::GolfCoursesScoreManager& c, Tree& tree) {
        c.fields.icons = {&tree.part->AddComponent<quor::GolfCourseData>()};
      },
      [](const quor::GolfCoursesScoreManager&, const quor::GolfCoursesScoreManager& to, const Copied& at) {
        ASSERT_EQ(to.fields.icons.size(), 1u);
        EXPECT_EQ(to.fields.icons[0].Get(), at.copy.part->GetComponent<quor::GolfCourseData>());
      }));
  cases.push_back(Entry<quor::HoleTriggerController>(
      "HoleTriggerController",
      [](quor::HoleTriggerController& h, Tree&) {
        static_assert(FieldCount<quor::HoleTriggerController::Fields>() == 1, "set and check the new field here");
        h.fields.debugBallAttractionForceDenominator = 0.25f;
      },
      [](const quor::HoleTriggerController&, const quor::HoleTriggerController& to, const Copied&) {
        EXPECT_EQ(to.fields.debugBallAttractionForceDenominator, 0.25f);
      }));
  cases.push_back(Entry<quor::GolfGameManager>(
      "GolfGameManager",
      [](quor::GolfGameManager& g, Tree& tree) {
        static_assert(FieldCount<quor::GolfGameManager::Fields>() == 6, "set and check the new field here");
        SetPersistent(g);
        // Each helper is a different class, so a lookup by type on the copied part finds the right
        // one for each field. The guard counts six fields, and the six assignments here correspond
        // to it.
        g.fields.golfStokesLeftController = &tree.part->AddComponent<quor::GolfStokesLeftController>();
        g.fields.ball = &tree.part->AddComponent<quor::GolfBallManager>();
        g.fields.robot = &tree.part->AddComponent<quor::GolfRobot>();
        g.fields.coursesScoreManager = &tree.part->AddComponent<quor::GolfCoursesScoreManager>();
        // One spawn position inside the tree and one outside, in the same list. The redirection
        // has to be decided per element and not for the list as a whole.
        g.fields.courseBallSpawnPosition = {tree.part, tree.outside};
        g.fields.debugNumberOfCourses = 3;
      },
      [](const quor::GolfGameManager& from, const quor::GolfGameManager& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.golfStokesLeftController.Get(),
                  at.copy.part->GetComponent<quor::GolfStokesLeftController>());
        EXPECT_EQ(to.fields.ball.Get(), at.copy.part->GetComponent<quor::GolfBallManager>());
        EXPECT_EQ(to.fields.robot.Get(), at.copy.part->GetComponent<quor::GolfRobot>());
        EXPECT_EQ(to.fields.coursesScoreManager.Get(), at.copy.part->GetComponent<quor::GolfCoursesScoreManager>());
        ASSERT_EQ(to.fields.courseBallSpawnPosition.size(), 2u);
        EXPECT_EQ(to.fields.courseBallSpawnPosition[0].Get(), at.copy.part);
        EXPECT_EQ(to.fields.courseBallSpawnPosition[1].Get(), at.source.outside);
        EXPECT_EQ(to.fields.debugNumberOfCourses, 3);
      }));
  cases.push_back(Entry<quor::GolfManager>(
      "GolfManager",
      [](quor::GolfManager& m, Tree& tree) {
        static_assert(FieldCount<quor::GolfManager::Fields>() == 1, "set and check the new field here");
        SetPersistent(m);
        m.fields.gamePopupManager = &tree.part->AddComponent<quor::BindableGamesPopupManager>();
      },
      [](const quor::GolfManager& from, const quor::GolfManager& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.gamePopupManager.Get(), at.copy.part->GetComponent<quor::BindableGamesPopupManager>());
      }));
  cases.push_back(Entry<quor::Icon>("Icon"));
  cases.push_back(Entry<quor::QuorControl>("QuorControl"));
  cases.push_back(Entry<quor::UserActionManager>("UserActionManager"));
  // The guard counts PlayerFields, the struct behind fields in this class. The two times, 2.5 and
  // 0.75, are plain values.
  cases.push_back(Entry<quor::UserActionPlayer>(
      "UserActionPlayer",
      [](quor::UserActionPlayer& p, Tree&) {
        static_assert(FieldCount<quor::UserActionPlayer::PlayerFields>() == 2, "set and check the new field here");
        p.fields.rotation360time = 2.5f;
        p.fields.movementTime = 0.75f;
      },
      [](const quor::UserActionPlayer& from, const quor::UserActionPlayer& to, const Copied&) {
        EXPECT_EQ(to.fields.rotation360time, from.fields.rotation360time);
        EXPECT_EQ(to.fields.movementTime, from.fields.movementTime);
      }));
  cases.push_back(Entry<quor::UserActionController>(
      "UserActionController",
      [](quor::UserActionController& c, Tree& tree) {
        static_assert(FieldCount<quor::UserActionController::ControllerFields>() == 1,
                      "set and check the new field here");
        // Reuses a move that is already on the outside object and adds one if there is none, so
        // that there is a single move to refer to. With a tree fresh from MakeTree the lookup
        // finds nothing, and the second line supplies it.
        auto* move = tree.outside->GetComponent<quor::HiddenForwardAction>();
        if (move == nullptr) move = &tree.outside->AddComponent<quor::HiddenForwardAction>();
        // The wrapper is constructed explicitly as a reference to the base class, because the list
        // holds DefaultActionBase and the move is a subclass. The null after it makes a second
        // slot that has to stay empty and in place.
        c.fields.DefaultActionsList = {engine::Ref<quor::DefaultActionBase>(move), nullptr};
      },
      [](const quor::UserActionController& from, const quor::UserActionController& to, const Copied&) {
        ASSERT_EQ(to.fields.DefaultActionsList.size(), 2u);
        // Compares with the source and not with the copy, because the move lies outside the tree
        // and is to be shared by both controllers.
        EXPECT_EQ(to.fields.DefaultActionsList[0].Get(), from.fields.DefaultActionsList[0].Get());
        EXPECT_EQ(to.fields.DefaultActionsList[1].Get(), nullptr);
      }));
  cases.push_back(Entry<quor::LedButton>("LedButton"));
  cases.push_back(Entry<quor::SkeletonArm>("SkeletonArm"));
  cases.push_back(Entry<quor::CollisionSkeletonController>(
      "CollisionSkeletonController",
      [](quor::CollisionSkeletonController& c, Tree& tree) {
        static_assert(FieldCount<quor::CollisionSkeletonController::Fields>() == 5, "set and check the new field here");
        // The arm is looked up before one is added, so the part ends up with one arm and the
        // lookup by type in the check is unambiguous.
        auto* arm = tree.part->GetComponent<quor::SkeletonArm>();
        if (arm == nullptr) arm = &tree.part->AddComponent<quor::SkeletonArm>();
        // The four cubes cover different targets: the transform of the part, of an outside object,
        // of the root, and the part again through its RectTransform pointer. The first and the
        // last name the same object, so in the copy both must lead to the copied part's transform.
        c.fields.LeftShoulderCube = &tree.part->GetTransform();
        c.fields.RightShoulderCube = &tree.outside->GetTransform();
        c.fields.LeftWristCube = &tree.root->GetTransform();
        c.fields.RightWristCube = tree.partRect;
        c.fields.SkeletonArm = arm;
      },
      [](const quor::CollisionSkeletonController&, const quor::CollisionSkeletonController& to, const Copied& at) {
        EXPECT_EQ(to.fields.LeftShoulderCube.Get(), &at.copy.part->GetTransform());
        EXPECT_EQ(to.fields.RightShoulderCube.Get(), &at.source.outside->GetTransform());
        EXPECT_EQ(to.fields.LeftWristCube.Get(), &at.copy.root->GetTransform());
        EXPECT_EQ(to.fields.RightWristCube.Get(), at.copy.partRect);
        EXPECT_EQ(to.fields.SkeletonArm.Get(), at.copy.part->GetComponent<quor::SkeletonArm>());
      }));

  cases.push_back(Entry<quor::AddButtonClickSFXOnAllButtons>("AddButtonClickSFXOnAllButtons"));
  cases.push_back(Entry<quor::ButtonClickSFX>("ButtonClickSFX"));
  cases.push_back(Entry<quor::BindablePopupManager>("BindablePopupManager"));
  cases.push_back(Entry<quor::BindableFixedPopupManager>("BindableFixedPopupManager"));
  cases.push_back(Entry<quor::PopupManager>("PopupManager"));
  cases.push_back(Entry<quor::RotatedImage>("RotatedImage"));
  // The four drive moves differ in class, not in fields, so each takes one line. They are separate
  // rows because the coverage test wants a row per class name.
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
        // The first language is kept in a variable and used twice, as the first supported language
        // and as the fallback. Comparing handles then shows that the copy shares the language
        // assets and that the fallback is still an entry of the list.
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
  cases.push_back(Entry<quor::BindableGamesPopupManager>(
      "BindableGamesPopupManager",
      [](quor::BindableGamesPopupManager& p, Tree&) {
        static_assert(FieldCount<quor::BindableGamesPopupManager::Fields>() == 2, "set and check the new field here");
        // The two sprites have the same size and colour but are separate objects. Since the check
        // compares handles, the result image and the pause image cannot be confused even though
        // they look alike.
        p.fields.matchResultImage = engine::Sprite::FromTexture(engine::Texture::Filled(1, 1, engine::Color::White()));
        p.fields.matchPauseImage = engine::Sprite::FromTexture(engine::Texture::Filled(1, 1, engine::Color::White()));
      },
      [](const quor::BindableGamesPopupManager& from, const quor::BindableGamesPopupManager& to, const Copied&) {
        EXPECT_EQ(to.fields.matchResultImage, from.fields.matchResultImage);
        EXPECT_EQ(to.fields.matchPauseImage, from.fields.matchPauseImage);
      }));
  cases.push_back(Entry<quor::CustomBoundStyledText>(
      "CustomBoundStyledText",
      [](quor::CustomBoundStyledText& t, Tree& tree) {
        SetBinding(t.binding, tree);
        t.fields.formatString = "N2";
      },
      [](const quor::CustomBoundStyledText& from, const quor::CustomBoundStyledText& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.formatString, from.fields.formatString);
      }));
  cases.push_back(Entry<Morvane::Quor::Boxing::BoxingSceneManager>(
      "BoxingSceneManager", [](Morvane::Quor::Boxing::BoxingSceneManager& m, Tree&) { SetPersistent(m); },
      [](const Morvane::Quor::Boxing::BoxingSceneManager& from, const Morvane::Quor::Boxing::BoxingSceneManager& to,
         const Copied&) { ExpectPersistent(from, to); }));
  cases.push_back(Entry<Quor::Games::Boxing::BoxingSoundEffectsManager>(
      "BoxingSoundEffectsManager",
      [](Quor::Games::Boxing::BoxingSoundEffectsManager& m, Tree&) {
        static_assert(FieldCount<Quor::Games::Boxing::BoxingSoundEffectsManager::Fields>() == 1,
                      "set and check the new field here");
        SetPersistent(m);
        // Two clips in a vector, which compares element by element, so both the order and the
        // sharing of the clips are checked. The class lives in another namespace than the other
        // boxing classes, while its row is still found by the bare name.
        m.fields.SoundEffects = {Clip("countdown"), Clip("hit")};
      },
      [](const Quor::Games::Boxing::BoxingSoundEffectsManager& from,
         const Quor::Games::Boxing::BoxingSoundEffectsManager& to, const Copied&) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.SoundEffects, from.fields.SoundEffects);
      }));
  cases.push_back(Entry<quor::BasketSFXManager>(
      "BasketSFXManager",
      [](quor::BasketSFXManager& m, Tree&) {
        static_assert(FieldCount<quor::BasketSFXManager::Fields>() == 3, "set and check the new field here");
        SetPersistent(m);
        m.fields.basketMissed = Clip("missed");
        m.fields.basketHit = Clip("hit");
        m.fields.fastSwingThrow = Clip("swing");
      },
      [](const quor::BasketSFXManager& from, const quor::BasketSFXManager& to, const Copied&) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.basketMissed, from.fields.basketMissed);
        EXPECT_EQ(to.fields.basketHit, from.fields.basketHit);
        EXPECT_EQ(to.fields.fastSwingThrow, from.fields.fastSwingThrow);
      }));
  cases.push_back(Entry<quor::BasketPlayerManager>(
      "BasketPlayerManager",
      [](quor::BasketPlayerManager& p, Tree&) {
        static_assert(FieldCount<quor::BasketPlayerManager::Fields>() == 3, "set and check the new field here");
        p.fields.powerMaxThreshold = 0.9f;
        p.fields.powerMinThreshold = 0.1f;
        p.fields.chargeSpeed = 2.5f;
      },
      [](const quor::BasketPlayerManager&, const quor::BasketPlayerManager& to, const Copied&) {
        EXPECT_EQ(to.fields.powerMaxThreshold, 0.9f);
        EXPECT_EQ(to.fields.powerMinThreshold, 0.1f);
        EXPECT_EQ(to.fields.chargeSpeed, 2.5f);
      }));
  // There is no editor field to set, so the check looks at the state a copy begins with: three
  // lives left, read through the public method. The setter is an empty function and could be left
  // out, but it keeps the arguments in place for the check.
  cases.push_back(Entry<quor::BasketLifeController>(
      "BasketLifeController", [](quor::BasketLifeController&, Tree&) {},
      [](const quor::BasketLifeController&, const quor::BasketLifeController& to, const Copied&) {
        EXPECT_EQ(to.LifeLeft(), 3);
      }));
  cases.push_back(Entry<quor::BasketHoopController>(
      "BasketHoopController",
      [](quor::BasketHoopController& h, Tree&) {
        static_assert(FieldCount<quor::BasketHoopController::Fields>() == 3, "set and check the new field here");
        h.fields.yTarget = 0.3f;
        h.fields.minThrowRange = 0.25f;
        h.fields.maxThrowRange = 0.9f;
      },
      [](const quor::BasketHoopController&, const quor::BasketHoopController& to, const Copied&) {
        EXPECT_EQ(to.fields.yTarget, 0.3f);
        EXPECT_EQ(to.fields.minThrowRange, 0.25f);
        EXPECT_EQ(to.fields.maxThrowRange, 0.9f);
      }));
  // Mixes references to objects, to a body, to a camera and one number. The object animated as the
  // ball lies outside the tree, and the spawn point inside it, so both rules are exercised.
  cases.push_back(Entry<quor::BallOutOfBorderController>(
      "BallOutOfBorderController",
      [](quor::BallOutOfBorderController& b, Tree& tree) {
        static_assert(FieldCount<quor::BallOutOfBorderController::Fields>() == 6, "set and check the new field here");
        b.fields.ballSpawnPoint = tree.part;
        b.fields.animationBall = tree.outside;
        b.fields.ballRigidbody = &tree.part->AddComponent<engine::Rigidbody>();
        b.fields.playerCamera = &tree.part->AddComponent<engine::Camera>();
        b.fields.screenOutsideBallEnd = tree.part;
        b.fields.riseSpeed = 12;
      },
      [](const quor::BallOutOfBorderController&, const quor::BallOutOfBorderController& to, const Copied& at) {
        EXPECT_EQ(to.fields.ballSpawnPoint.Get(), at.copy.part);
        EXPECT_EQ(to.fields.animationBall.Get(), at.source.outside);
        EXPECT_EQ(to.fields.ballRigidbody.Get(), at.copy.part->GetComponent<engine::Rigidbody>());
        EXPECT_EQ(to.fields.playerCamera.Get(), at.copy.part->GetComponent<engine::Camera>());
        EXPECT_EQ(to.fields.screenOutsideBallEnd.Get(), at.copy.part);
        EXPECT_EQ(to.fields.riseSpeed, 12);
      }));
  cases.push_back(Entry<quor::BallTriggerController>(
      "BallTriggerController",
      [](quor::BallTriggerController& t, Tree& tree) {
        static_assert(FieldCount<quor::BallTriggerController::Fields>() == 1, "set and check the new field here");
        // The target has an entry of its own above. Adding it here with default values is enough,
        // since this row is concerned with where the reference leads.
        t.fields.ballAnimation = &tree.part->AddComponent<quor::BallOutOfBorderController>();
      },
      [](const quor::BallTriggerController&, const quor::BallTriggerController& to, const Copied& at) {
        EXPECT_EQ(to.fields.ballAnimation.Get(), at.copy.part->GetComponent<quor::BallOutOfBorderController>());
      }));
  cases.push_back(Entry<quor::BasketCourtTrigger>(
      "BasketCourtTrigger",
      [](quor::BasketCourtTrigger& t, Tree&) {
        static_assert(FieldCount<quor::BasketCourtTrigger::Fields>() == 1, "set and check the new field here");
        t.fields.coolDown = 1.5f;
      },
      [](const quor::BasketCourtTrigger&, const quor::BasketCourtTrigger& to, const Copied&) {
        EXPECT_EQ(to.fields.coolDown, 1.5f);
      }));
  cases.push_back(Entry<quor::BasketGameManager>(
      "BasketGameManager",
      [](quor::BasketGameManager& g, Tree& tree) {
        static_assert(FieldCount<quor::BasketGameManager::Fields>() == 13, "set and check the new field here");
        SetPersistent(g);
        // The manager is put outside while the other helpers go on the part, so the copy keeps
        // this reference and redirects the component references after it. The check compares it
        // with the source's pointer.
        g.fields.basketManager = &tree.outside->AddComponent<quor::BasketManager>();
        g.fields.ballAnimation = &tree.part->AddComponent<quor::BallOutOfBorderController>();
        g.fields.player = &tree.part->AddComponent<quor::BasketPlayerManager>();
        g.fields.lifeController = &tree.part->AddComponent<quor::BasketLifeController>();
        g.fields.validThrowPowerRange = &tree.part->AddComponent<quor::BasketThrowRangeController>();
        g.fields.robotAnimationController = &tree.part->AddComponent<quor::BasketRobot>();
        g.fields.basketCamera = &tree.part->AddComponent<engine::Camera>();
        g.fields.spawnArea = tree.part;
        g.fields.pointA = tree.part;
        g.fields.pointB = tree.outside;
        // A stand-alone hoop factory: it creates an object under whatever parent it is given. The
        // check asks for its presence and never calls it, so no hoop is created in this test.
        g.fields.hoop = [](engine::Transform* parent) -> engine::SceneObject& {
          return engine::CreateObject("hoop", parent);
        };
        // The two offsets differ, 0.15 and 0.25, which tells the vertical from the horizontal one
        // after copying.
        g.fields.yBasketOffset = 0.15f;
        g.fields.xBasketOffset = 0.25f;
      },
      [](const quor::BasketGameManager& from, const quor::BasketGameManager& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.basketManager.Get(), from.fields.basketManager.Get());
        EXPECT_EQ(to.fields.ballAnimation.Get(), at.copy.part->GetComponent<quor::BallOutOfBorderController>());
        EXPECT_EQ(to.fields.player.Get(), at.copy.part->GetComponent<quor::BasketPlayerManager>());
        EXPECT_EQ(to.fields.lifeController.Get(), at.copy.part->GetComponent<quor::BasketLifeController>());
        EXPECT_EQ(to.fields.validThrowPowerRange.Get(), at.copy.part->GetComponent<quor::BasketThrowRangeController>());
        EXPECT_EQ(to.fields.robotAnimationController.Get(), at.copy.part->GetComponent<quor::BasketRobot>());
        EXPECT_EQ(to.fields.basketCamera.Get(), at.copy.part->GetComponent<engine::Camera>());
        EXPECT_EQ(to.fields.spawnArea.Get(), at.copy.part);
        EXPECT_EQ(to.fields.pointA.Get(), at.copy.part);
        EXPECT_EQ(to.fields.pointB.Get(), at.source.outside);
        EXPECT_TRUE(static_cast<bool>(to.fields.hoop));
        EXPECT_EQ(to.fields.yBasketOffset, 0.15f);
        EXPECT_EQ(to.fields.xBasketOffset, 0.25f);
      }));
  cases.push_back(Entry<quor::BasketManager>(
      "BasketManager",
      [](quor::BasketManager& m, Tree& tree) {
        static_assert(FieldCount<quor::BasketManager::Fields>() == 1, "set and check the new field here");
        SetPersistent(m);
        m.fields.gamesPopupManager = &tree.part->AddComponent<quor::BindableGamesPopupManager>();
      },
      [](const quor::BasketManager& from, const quor::BasketManager& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.gamesPopupManager.Get(), at.copy.part->GetComponent<quor::BindableGamesPopupManager>());
      }));
  // A keyboard helper whose only field is the manager it steers. If the reference stayed with the
  // source, keys meant for the copy would drive the original game.
  cases.push_back(Entry<quor::BasketKeyboardInput>(
      "BasketKeyboardInput",
      [](quor::BasketKeyboardInput& k, Tree& tree) {
        static_assert(FieldCount<quor::BasketKeyboardInput::Fields>() == 1, "set and check the new field here");
        k.fields.basketManager = &tree.part->AddComponent<quor::BasketManager>();
      },
      [](const quor::BasketKeyboardInput&, const quor::BasketKeyboardInput& to, const Copied& at) {
        EXPECT_EQ(to.fields.basketManager.Get(), at.copy.part->GetComponent<quor::BasketManager>());
      }));
  cases.push_back(Entry<quor::BasketRobot>(
      "BasketRobot",
      [](quor::BasketRobot& r, Tree& tree) {
        static_assert(FieldCount<quor::BasketRobot::Fields>() == 1, "set and check the new field here");
        r.fields.animator = &tree.part->AddComponent<engine::Animator>();
      },
      [](const quor::BasketRobot&, const quor::BasketRobot& to, const Copied& at) {
        EXPECT_EQ(to.fields.animator.Get(), at.copy.part->GetComponent<engine::Animator>());
      }));
  cases.push_back(Entry<quor::BasketThrowRangeController>(
      "BasketThrowRangeController",
      [](quor::BasketThrowRangeController& r, Tree& tree) {
        static_assert(FieldCount<quor::BasketThrowRangeController::Fields>() == 1, "set and check the new field here");
        r.fields.topValidPower = tree.outside;
      },
      [](const quor::BasketThrowRangeController&, const quor::BasketThrowRangeController& to, const Copied& at) {
        EXPECT_EQ(to.fields.topValidPower.Get(), at.source.outside);
      }));
  cases.push_back(Entry<quor::BoundSlider>(
      "BoundSlider", [](quor::BoundSlider& v, Tree& tree) { SetBinding(v.binding, tree); },
      [](const quor::BoundSlider& from, const quor::BoundSlider& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
      }));
  cases.push_back(Entry<quor::BasketHoldButton>(
      "BasketHoldButton",
      [](quor::BasketHoldButton& b, Tree& tree) {
        static_assert(FieldCount<quor::BasketHoldButton::Fields>() == 2, "set and check the new field here");
        // One listener for pressing and two for releasing. The unequal counts, 1 and 2, would
        // reveal a copy that mixed up the events or added the listeners of one to the other.
        b.fields.onPress.AddPersistentListener(tree.part->AddComponent<Listener>(), &Listener::Raised);
        b.fields.onRelease.AddPersistentListener(tree.part->AddComponent<Listener>(), &Listener::Raised);
        b.fields.onRelease.AddPersistentListener(tree.part->AddComponent<Listener>(), &Listener::Raised);
      },
      [](const quor::BasketHoldButton&, const quor::BasketHoldButton& to, const Copied&) {
        EXPECT_EQ(to.fields.onPress.GetPersistentEventCount(), 1);
        EXPECT_EQ(to.fields.onRelease.GetPersistentEventCount(), 2);
      }));
  // The base fighter and the player have the same fields, so both rows come from one maker. The
  // bot has a second struct and gets an entry of its own.
  cases.push_back(BoxerEntry<Morvane::Quor::Boxing::BoxingEntity>("BoxingEntity"));
  cases.push_back(BoxerEntry<Morvane::Quor::Boxing::BoxingPlayer>("BoxingPlayer"));
  cases.push_back(Entry<Morvane::Quor::Boxing::BoxingBot>(
      "BoxingBot",
      [](Morvane::Quor::Boxing::BoxingBot& b, Tree& tree) {
        // Has to come first: the list of animators below is built from the animator that this call
        // sets. In the other order the list would hold an empty reference.
        SetBoxer(b, tree);
        static_assert(FieldCount<Morvane::Quor::Boxing::BoxingBot::BotFields>() == 5,
                      "set and check the new field here");
        b.botFields.stunnedDuration = 3.5f;
        b.botFields.speedInfiniteScaleValue = 0.25f;
        b.botFields.difficultyList = {std::make_shared<const Morvane::Quor::Boxing::BoxingBotDifficulty>()};
        // Two skins, one inside and one outside the tree, so the elements of this list follow
        // different rules when copied.
        b.botFields.skins = {tree.part, tree.outside};
        // Refers to the animator a second time. After copying, this list element and
        // fields.animator must both be the animator on the copied part.
        b.botFields.animators = {b.fields.animator};
      },
      [](const Morvane::Quor::Boxing::BoxingBot& from, const Morvane::Quor::Boxing::BoxingBot& to, const Copied& at) {
        ExpectBoxer(from, to, at);
        EXPECT_EQ(to.botFields.stunnedDuration, from.botFields.stunnedDuration);
        EXPECT_EQ(to.botFields.speedInfiniteScaleValue, from.botFields.speedInfiniteScaleValue);
        EXPECT_EQ(to.botFields.difficultyList, from.botFields.difficultyList);
        ASSERT_EQ(to.botFields.skins.size(), 2u);
        EXPECT_EQ(to.botFields.skins[0].Get(), at.copy.part);
        EXPECT_EQ(to.botFields.skins[1].Get(), at.source.outside);
        ASSERT_EQ(to.botFields.animators.size(), 1u);
        EXPECT_EQ(to.botFields.animators[0].Get(), at.copy.part->GetComponent<engine::Animator>());
      }));
  cases.push_back(Entry<Morvane::Quor::Boxing::BoxingGameManager>(
      "BoxingGameManager",
      [](Morvane::Quor::Boxing::BoxingGameManager& m, Tree& tree) {
        static_assert(FieldCount<Morvane::Quor::Boxing::BoxingGameManager::Fields>() == 13,
                      "set and check the new field here");
        SetPersistent(m);
        m.fields.humanPlayer = &tree.part->AddComponent<Morvane::Quor::Boxing::BoxingPlayer>();
        m.fields.bot = &tree.outside->AddComponent<Morvane::Quor::Boxing::BoxingBot>();
        // Only the left button is given a target. The right one stays null, and the check expects
        // null in the copy too: an empty reference must not be turned into something else by the
        // redirection.
        m.fields.leftSuperHitButton = &tree.part->AddComponent<engine::SkeletonGraphic>();
        m.fields.matchDurationInSeconds = 45;
        m.fields.timeGainedOnKOInSeconds = 7;
        m.fields.countdown = 4;
        m.fields.TransitionToCountdownDelayInMs = 300;
        m.fields.TransitionToPlayingDelayInMs = 700;
        m.fields.secondsForSuperHit = 9;
        // Three records, with a length given to the last one alone. Reading 0.75 at index 2 shows
        // that the list came across complete and in order.
        m.fields.animations.resize(3);
        m.fields.animations[2].length = 0.75f;
      },
      [](const Morvane::Quor::Boxing::BoxingGameManager& from, const Morvane::Quor::Boxing::BoxingGameManager& to,
         const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.humanPlayer.Get(), at.copy.part->GetComponent<Morvane::Quor::Boxing::BoxingPlayer>());
        EXPECT_EQ(to.fields.bot.Get(), from.fields.bot.Get());
        EXPECT_EQ(to.fields.leftSuperHitButton.Get(), at.copy.part->GetComponent<engine::SkeletonGraphic>());
        EXPECT_EQ(to.fields.rightSuperHitButton.Get(), nullptr);
        EXPECT_EQ(to.fields.matchDurationInSeconds, 45);
        EXPECT_EQ(to.fields.timeGainedOnKOInSeconds, 7);
        EXPECT_EQ(to.fields.countdown, 4);
        EXPECT_EQ(to.fields.TransitionToCountdownDelayInMs, 300);
        EXPECT_EQ(to.fields.TransitionToPlayingDelayInMs, 700);
        EXPECT_EQ(to.fields.secondsForSuperHit, 9);
        ASSERT_EQ(to.fields.animations.size(), 3u);
        EXPECT_EQ(to.fields.animations[2].length, 0.75f);
      }));
  // A bound view without fields of its own. The boxing views are written out because of their long
  // names, and they use the same two binding helpers as BoundEntry.
  cases.push_back(Entry<Morvane::Quor::Boxing::PauseButtonController>(
      "PauseButtonController",
      [](Morvane::Quor::Boxing::PauseButtonController& v, Tree& tree) { SetBinding(v.binding, tree); },
      [](const Morvane::Quor::Boxing::PauseButtonController& from,
         const Morvane::Quor::Boxing::PauseButtonController& to,
         const Copied& at) { ExpectBinding(from.binding, to.binding, at); }));
  cases.push_back(Entry<Morvane::Quor::Boxing::ChangeMeshColorOnStatus>(
      "ChangeMeshColorOnStatus",
      [](Morvane::Quor::Boxing::ChangeMeshColorOnStatus& v, Tree& tree) { SetBinding(v.binding, tree); },
      [](const Morvane::Quor::Boxing::ChangeMeshColorOnStatus& from,
         const Morvane::Quor::Boxing::ChangeMeshColorOnStatus& to,
         const Copied& at) { ExpectBinding(from.binding, to.binding, at); }));
  cases.push_back(Entry<Morvane::Quor::Boxing::BoundRadialImageSmoothed>(
      "BoundRadialImageSmoothed",
      [](Morvane::Quor::Boxing::BoundRadialImageSmoothed& v, Tree& tree) {
        static_assert(FieldCount<Morvane::Quor::Boxing::BoundRadialImageSmoothed::Fields>() == 3,
                      "set and check the new field here");
        // The shared binding is filled first, then the three own fields. The time of 1.25 and the
        // delay of 0.5 differ, so neither can stand in for the other.
        SetBinding(v.binding, tree);
        v.fields.time = 1.25f;
        v.fields.delay = 0.5f;
        v.fields.invert = true;
      },
      [](const Morvane::Quor::Boxing::BoundRadialImageSmoothed& from,
         const Morvane::Quor::Boxing::BoundRadialImageSmoothed& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.time, from.fields.time);
        EXPECT_EQ(to.fields.delay, from.fields.delay);
        EXPECT_EQ(to.fields.invert, from.fields.invert);
      }));
  cases.push_back(Entry<Morvane::Quor::Boxing::BoxingKeyboardInput>(
      "BoxingKeyboardInput",
      [](Morvane::Quor::Boxing::BoxingKeyboardInput& k, Tree& tree) {
        static_assert(FieldCount<Morvane::Quor::Boxing::BoxingKeyboardInput::Fields>() == 2,
                      "set and check the new field here");
        // The keyboard helper needs the match and the scene. The two are different component types
        // on one part, so each is found by its type in the copy.
        k.fields.match = &tree.part->AddComponent<Morvane::Quor::Boxing::BoxingGameManager>();
        k.fields.scene = &tree.part->AddComponent<Morvane::Quor::Boxing::BoxingSceneManager>();
      },
      [](const Morvane::Quor::Boxing::BoxingKeyboardInput& from, const Morvane::Quor::Boxing::BoxingKeyboardInput& to,
         const Copied& at) {
        EXPECT_EQ(to.fields.match.Get(), at.copy.part->GetComponent<Morvane::Quor::Boxing::BoxingGameManager>());
        EXPECT_EQ(to.fields.scene.Get(), at.copy.part->GetComponent<Morvane::Quor::Boxing::BoxingSceneManager>());
        (void)from;
      }));
  cases.push_back(Entry<Morvane::Quor::Boxing::BoxingViews>(
      "BoxingViews",
      [](Morvane::Quor::Boxing::BoxingViews& v, Tree& tree) {
        static_assert(FieldCount<Morvane::Quor::Boxing::BoxingViews::Fields>() == 9,
                      "set and check the new field here");
        v.fields.scene = &tree.part->AddComponent<Morvane::Quor::Boxing::BoxingSceneManager>();
        v.fields.match = &tree.part->AddComponent<Morvane::Quor::Boxing::BoxingGameManager>();
        // The info view and the result view are placed outside and the other views on the part.
        // With neighbouring fields following different rules, a redirection that treated the whole
        // struct alike would fail.
        v.fields.readyView = tree.part;
        v.fields.infoView = tree.outside;
        v.fields.exitView = tree.part;
        v.fields.pauseView = tree.part;
        v.fields.countdownView = tree.part;
        v.fields.knockoutBanner = tree.part;
        v.fields.resultView = tree.outside;
      },
      [](const Morvane::Quor::Boxing::BoxingViews& from, const Morvane::Quor::Boxing::BoxingViews& to,
         const Copied& at) {
        EXPECT_EQ(to.fields.scene.Get(), at.copy.part->GetComponent<Morvane::Quor::Boxing::BoxingSceneManager>());
        EXPECT_EQ(to.fields.match.Get(), at.copy.part->GetComponent<Morvane::Quor::Boxing::BoxingGameManager>());
        (void)from;
        // The five views expected on the copied part are checked in a loop over pointers to the
        // fields, which avoids copying the reference wrappers. The two outside views follow
        // separately since their expected target is a different one.
        for (const auto* view : {&to.fields.readyView, &to.fields.exitView, &to.fields.pauseView,
                                 &to.fields.countdownView, &to.fields.knockoutBanner})
          EXPECT_EQ(view->Get(), at.copy.part);
        EXPECT_EQ(to.fields.infoView.Get(), at.source.outside);
        EXPECT_EQ(to.fields.resultView.Get(), at.source.outside);
      }));
  // The coding screen.
  cases.push_back(Entry<quor::DataHolder>(
      "DataHolder", [](quor::DataHolder& h, Tree&) { SetHolder(h); },
      [](const quor::DataHolder& from, const quor::DataHolder& to, const Copied&) { ExpectHolder(from, to); }));
  cases.push_back(Entry<quor::Block>(
      "Block", [](quor::Block& b, Tree& tree) { SetLook(b, tree); },
      [](const quor::Block& from, const quor::Block& to, const Copied&) { ExpectLook(from, to); }));
  // The four classes take their fields from ParameterBlock, so one maker serves them. A lone
  // difference in class still matters, because the copy has to be created as the concrete type for
  // the lookup to succeed.
  cases.push_back(ParameterViewEntry<quor::ParameterBlock>("ParameterBlock"));
  cases.push_back(ParameterViewEntry<quor::UserArmsBlock>("UserArmsBlock"));
  cases.push_back(ParameterViewEntry<quor::ProgramBlock>("ProgramBlock"));
  cases.push_back(ParameterViewEntry<quor::LoopEndBlock>("LoopEndBlock"));
  cases.push_back(Entry<quor::ArmsBlock>(
      "ArmsBlock",
      [](quor::ArmsBlock& v, Tree& tree) {
        static_assert(FieldCount<quor::ArmsBlock::Fields>() == 3, "set and check the new field here");
        // Sets the fields inherited from the block bases. The guard above counts the three sprites
        // of this class only, as the bases have guards in their own helpers.
        SetParameterLook(v, tree);
        v.fields.basketballSprite = TestSprite();
        v.fields.boxingSprite = TestSprite();
        v.fields.golfSprite = TestSprite();
      },
      [](const quor::ArmsBlock& from, const quor::ArmsBlock& to, const Copied& at) {
        ExpectParameterLook(from, to, at);
        EXPECT_EQ(to.fields.basketballSprite, from.fields.basketballSprite);
        EXPECT_EQ(to.fields.boxingSprite, from.fields.boxingSprite);
        EXPECT_EQ(to.fields.golfSprite, from.fields.golfSprite);
      }));
  cases.push_back(Entry<quor::StartBlock>(
      "StartBlock",
      [](quor::StartBlock& v, Tree& tree) {
        // The guard counts the class's own two sprites. The start and stop sprites are separate
        // objects from TestSprite, so exchanging them fails although both are plain white.
        static_assert(FieldCount<quor::StartBlock::Fields>() == 2, "set and check the new field here");
        SetLook(v, tree);
        v.fields.startSprite = TestSprite();
        v.fields.stopSprite = TestSprite();
      },
      [](const quor::StartBlock& from, const quor::StartBlock& to, const Copied&) {
        ExpectLook(from, to);
        EXPECT_EQ(to.fields.startSprite, from.fields.startSprite);
        EXPECT_EQ(to.fields.stopSprite, from.fields.stopSprite);
      }));
  // Four sprites for the four light states and one label. The sprites are compared as shared
  // handles, and the label has to be the one on the copied part.
  cases.push_back(Entry<quor::LedBlock>(
      "LedBlock",
      [](quor::LedBlock& v, Tree& tree) {
        static_assert(FieldCount<quor::LedBlock::Fields>() == 5, "set and check the new field here");
        SetLook(v, tree);
        v.fields.blueLedOff = TestSprite();
        v.fields.blueLedOn = TestSprite();
        v.fields.blueLedFlash = TestSprite();
        v.fields.blueLedFade = TestSprite();
        v.fields.debugText = tree.partLabel;
      },
      [](const quor::LedBlock& from, const quor::LedBlock& to, const Copied& at) {
        ExpectLook(from, to);
        EXPECT_EQ(to.fields.blueLedOff, from.fields.blueLedOff);
        EXPECT_EQ(to.fields.blueLedOn, from.fields.blueLedOn);
        EXPECT_EQ(to.fields.blueLedFlash, from.fields.blueLedFlash);
        EXPECT_EQ(to.fields.blueLedFade, from.fields.blueLedFade);
        EXPECT_EQ(to.fields.debugText.Get(), at.copy.partLabel);
      }));
  cases.push_back(Entry<quor::MovementBlock>(
      "MovementBlock",
      [](quor::MovementBlock& v, Tree& tree) {
        static_assert(FieldCount<quor::MovementBlock::Fields>() == 10, "set and check the new field here");
        SetLook(v, tree);
        // One image is created and used for three fields. Adding an image per field would leave
        // three on the part, and a lookup by type could then not say which one belongs to which
        // field.
        auto& image = tree.part->AddComponent<engine::Image>();
        // The lists get different lengths, two movements and one speed, and each sprite is its own
        // object. Vector equality covers the length, the order and the sharing of the sprites.
        v.fields.movements = {TestSprite(), TestSprite()};
        v.fields.speeds = {TestSprite()};
        v.fields.speed = &image;
        v.fields.singleParameter = &image;
        v.fields.doubleParameter = &image;
        v.fields.durationText = tree.partLabel;
        v.fields.durationText2 = tree.partLabel;
        v.fields.debugText = tree.partLabel;
        v.fields.defaultTextColor = {0, 0, 1, 1};
        v.fields.inactiveTextColor = {1, 1, 0, 1};
      },
      [](const quor::MovementBlock& from, const quor::MovementBlock& to, const Copied& at) {
        ExpectLook(from, to);
        const engine::Image* image = at.copy.part->GetComponent<engine::Image>();
        EXPECT_EQ(to.fields.movements, from.fields.movements);
        EXPECT_EQ(to.fields.speeds, from.fields.speeds);
        EXPECT_EQ(to.fields.speed.Get(), image);
        EXPECT_EQ(to.fields.singleParameter.Get(), image);
        EXPECT_EQ(to.fields.doubleParameter.Get(), image);
        EXPECT_EQ(to.fields.durationText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.durationText2.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.debugText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.defaultTextColor, from.fields.defaultTextColor);
        EXPECT_EQ(to.fields.inactiveTextColor, from.fields.inactiveTextColor);
      }));
  // A plain component beside the blocks, with its own colours and one image. The bar's fields are
  // complete in this struct, so no base helper is called.
  cases.push_back(Entry<quor::LoopBar>(
      "LoopBar",
      [](quor::LoopBar& b, Tree& tree) {
        static_assert(FieldCount<quor::LoopBar::Fields>() == 3, "set and check the new field here");
        b.fields.defaultColor = {1, 0, 0, 1};
        b.fields.inactiveColor = {0, 1, 0, 1};
        b.fields.childImage = &tree.part->AddComponent<engine::Image>();
      },
      [](const quor::LoopBar& from, const quor::LoopBar& to, const Copied& at) {
        EXPECT_EQ(to.fields.defaultColor, from.fields.defaultColor);
        EXPECT_EQ(to.fields.inactiveColor, from.fields.inactiveColor);
        EXPECT_EQ(to.fields.childImage.Get(), at.copy.part->GetComponent<engine::Image>());
      }));
  cases.push_back(Entry<quor::BlocksDrawer>(
      "BlocksDrawer",
      [](quor::BlocksDrawer& d, Tree& tree) {
        static_assert(FieldCount<quor::BlocksDrawer::Fields>() == 11, "set and check the new field here");
        SetPersistent(d);
        d.fields.playAnimation = &tree.part->GetTransform();
        // The eight measures are numbered 1 to 8. Each value belongs to one field, so a failing
        // expectation tells right away which neighbour a wrong number came from.
        d.fields.loopBarWidth = 1;
        d.fields.loopBarHeight = 2;
        d.fields.loopYIncrease = 3;
        d.fields.loopStartWidth = 4;
        d.fields.loopStartRemaining = 5;
        d.fields.loopEndWidth = 6;
        d.fields.defaultWidth = 7;
        d.fields.stackYOffset = 8;
        // Asks for the current world when it is called and not when the row is built, so the
        // template would create its object in whatever world is active then.
        d.fields.barTemplate = [](engine::Transform* parent) -> engine::SceneObject& {
          return engine::CurrentWorld().CreateObject("bar", parent);
        };
        // Uses the template set just before, so that assignment has to come first; otherwise the
        // entry for MOVE would hold an empty one. The check reads the type of the single entry.
        d.fields.blockTemplates = {{quor::BlockType::MOVE, d.fields.barTemplate}};
      },
      [](const quor::BlocksDrawer& from, const quor::BlocksDrawer& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.playAnimation.Get(), &at.copy.part->GetTransform());
        EXPECT_EQ(to.fields.loopBarWidth, 1);
        EXPECT_EQ(to.fields.loopBarHeight, 2);
        EXPECT_EQ(to.fields.loopYIncrease, 3);
        EXPECT_EQ(to.fields.loopStartWidth, 4);
        EXPECT_EQ(to.fields.loopStartRemaining, 5);
        EXPECT_EQ(to.fields.loopEndWidth, 6);
        EXPECT_EQ(to.fields.defaultWidth, 7);
        EXPECT_EQ(to.fields.stackYOffset, 8);
        EXPECT_TRUE(static_cast<bool>(to.fields.barTemplate));
        ASSERT_EQ(to.fields.blockTemplates.size(), 1u);
        EXPECT_EQ(to.fields.blockTemplates[0].type, quor::BlockType::MOVE);
      }));
  // The field refers to a PlayAnimation component, while BlocksDrawer above has a field of the
  // same name that holds a transform. The expectations differ accordingly.
  cases.push_back(Entry<quor::BlocksController>(
      "BlocksController",
      [](quor::BlocksController& c, Tree& tree) {
        static_assert(FieldCount<quor::BlocksController::Fields>() == 1, "set and check the new field here");
        SetPersistent(c);
        c.fields.playAnimation = &tree.part->AddComponent<quor::PlayAnimation>();
      },
      [](const quor::BlocksController& from, const quor::BlocksController& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.playAnimation.Get(), at.copy.part->GetComponent<quor::PlayAnimation>());
      }));
  cases.push_back(Entry<quor::PlayAnimation>("PlayAnimation"));
  // The draggers have no values to set. Their rows make sure that the classes can be added to an
  // inactive object and copied.
  cases.push_back(Entry<quor::DataHolderDragger>("DataHolderDragger"));
  cases.push_back(Entry<quor::BlockDragger>("BlockDragger"));
  cases.push_back(Entry<quor::SpawnerDragger>("SpawnerDragger"));
  cases.push_back(SpawnerEntry<quor::Spawner>("Spawner"));
  cases.push_back(SpawnerEntry<quor::AudioBlockSpawner>("AudioBlockSpawner"));
  cases.push_back(SpawnerEntry<quor::ProgramBlockSpawner>("ProgramBlockSpawner"));
  cases.push_back(SpawnerEntry<quor::UserArmsBlockSpawner>("UserArmsBlockSpawner"));
  cases.push_back(Entry<quor::LedBlockSpawner>(
      "LedBlockSpawner",
      [](quor::LedBlockSpawner& v, Tree&) {
        // The spawner base comes first, then the one field in which this spawner differs from the
        // simple ones. The expected status is written out in the check, so it holds for the copy
        // independently of the source.
        SetSpawner(v);
        v.fields.ledStatus = quor::LedStatus::Fade;
      },
      [](const quor::LedBlockSpawner& from, const quor::LedBlockSpawner& to, const Copied&) {
        ExpectSpawner(from, to);
        EXPECT_EQ(to.fields.ledStatus, quor::LedStatus::Fade);
      }));
  cases.push_back(Entry<quor::MovementBlockSpawner>(
      "MovementBlockSpawner",
      [](quor::MovementBlockSpawner& v, Tree&) {
        SetSpawner(v);
        v.fields.movementType = quor::MovementType::RIGHT;
      },
      [](const quor::MovementBlockSpawner& from, const quor::MovementBlockSpawner& to, const Copied&) {
        ExpectSpawner(from, to);
        EXPECT_EQ(to.fields.movementType, quor::MovementType::RIGHT);
      }));
  cases.push_back(Entry<quor::ArmsBlockSpawner>(
      "ArmsBlockSpawner",
      [](quor::ArmsBlockSpawner& v, Tree&) {
        static_assert(FieldCount<quor::ArmsBlockSpawner::Fields>() == 2, "set and check the new field here");
        SetSpawner(v);
        // The action is named by an id string, "LeftHook", while the type is GOLF. The pair need
        // not make sense together since no block is spawned from it here.
        v.fields.armsActionId = "LeftHook";
        v.fields.userActionType = quor::UserActionType::GOLF;
      },
      [](const quor::ArmsBlockSpawner& from, const quor::ArmsBlockSpawner& to, const Copied&) {
        ExpectSpawner(from, to);
        EXPECT_EQ(to.fields.armsActionId, "LeftHook");
        EXPECT_EQ(to.fields.userActionType, quor::UserActionType::GOLF);
      }));
  cases.push_back(Entry<quor::SpawnersDrawer>(
      "SpawnersDrawer",
      [](quor::SpawnersDrawer& d, Tree&) {
        // A list of templates with one element. The outer braces build the list and the inner
        // lambda is its element; the length of 1 is what the check asks for.
        d.fields.spawners = {[](engine::Transform* parent) -> engine::SceneObject& {
          return engine::CurrentWorld().CreateObject("spawner", parent);
        }};
      },
      [](const quor::SpawnersDrawer&, const quor::SpawnersDrawer& to, const Copied&) {
        EXPECT_EQ(to.fields.spawners.size(), 1u);
      }));
  cases.push_back(Entry<quor::SpawnersHolder>(
      "SpawnersHolder",
      [](quor::SpawnersHolder& h, Tree& tree) {
        SetPersistent(h);
        // The drawers are components, unlike the templates in the drawer entry above, so this list
        // holds references and its element has to be redirected to the copied part.
        h.fields.spawners = {&tree.part->AddComponent<quor::SpawnersDrawer>()};
      },
      [](const quor::SpawnersHolder& from, const quor::SpawnersHolder& to, const Copied& at) {
        ExpectPersistent(from, to);
        ASSERT_EQ(to.fields.spawners.size(), 1u);
        EXPECT_EQ(to.fields.spawners[0].Get(), at.copy.part->GetComponent<quor::SpawnersDrawer>());
      }));
  cases.push_back(Entry<quor::ButtonsHolder>(
      "ButtonsHolder",
      [](quor::ButtonsHolder& b, Tree&) {
        // The inactive alpha is low and the active one high, 0.1 and 0.9. Both expectations use
        // the same float literals as the setter, so exact comparison is appropriate: copying does
        // no arithmetic.
        b.fields.inactiveAlpha = 0.1f;
        b.fields.activeAlpha = 0.9f;
      },
      [](const quor::ButtonsHolder&, const quor::ButtonsHolder& to, const Copied&) {
        EXPECT_EQ(to.fields.inactiveAlpha, 0.1f);
        EXPECT_EQ(to.fields.activeAlpha, 0.9f);
      }));
  // The two sprites are shared assets and the bin image is a component on the part, so the first
  // are compared with the source and the last with the copy.
  cases.push_back(Entry<quor::BinZone>(
      "BinZone",
      [](quor::BinZone& z, Tree& tree) {
        SetPersistent(z);
        z.fields.defaultSprite = TestSprite();
        z.fields.activeSprite = TestSprite();
        z.fields.bin = &tree.part->AddComponent<engine::Image>();
      },
      [](const quor::BinZone& from, const quor::BinZone& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.defaultSprite, from.fields.defaultSprite);
        EXPECT_EQ(to.fields.activeSprite, from.fields.activeSprite);
        EXPECT_EQ(to.fields.bin.Get(), at.copy.part->GetComponent<engine::Image>());
      }));
  cases.push_back(Entry<quor::DetailPopup>(
      "DetailPopup", [](quor::DetailPopup& p, Tree&) { SetPopup(p); },
      [](const quor::DetailPopup& from, const quor::DetailPopup& to, const Copied&) { ExpectPopup(from, to); }));
  cases.push_back(ListPopupEntry<quor::UserArmsBlockDetail>("UserArmsBlockDetail"));
  cases.push_back(ListPopupEntry<quor::ProgramBlockDetail>("ProgramBlockDetail"));
  cases.push_back(Entry<quor::ArmsBlockDetail>(
      "ArmsBlockDetail",
      [](quor::ArmsBlockDetail& p, Tree& tree) {
        // Counts the class's own four fields. The popup base and the list label are set before
        // them, through the helper and directly, since this class is too different for
        // ListPopupEntry.
        static_assert(FieldCount<quor::ArmsBlockDetail::Fields>() == 4, "set and check the new field here");
        SetPopup(p);
        p.listFields.programName = tree.partLabel;
        // The category is shown by a localizing component and not by a plain label. It is added to
        // the part, beside the label that the program name uses.
        p.fields.categoryName = &tree.part->AddComponent<quor::LocalizeStyledText>();
        p.fields.BasketString = "b";
        p.fields.BoxingString = "x";
        p.fields.GolfString = "g";
      },
      [](const quor::ArmsBlockDetail& from, const quor::ArmsBlockDetail& to, const Copied& at) {
        ExpectPopup(from, to);
        EXPECT_EQ(to.listFields.programName.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.categoryName.Get(), at.copy.part->GetComponent<quor::LocalizeStyledText>());
        EXPECT_EQ(to.fields.BasketString, "b");
        EXPECT_EQ(to.fields.BoxingString, "x");
        EXPECT_EQ(to.fields.GolfString, "g");
      }));
  cases.push_back(Entry<quor::LoopBlockDetail>(
      "LoopBlockDetail",
      [](quor::LoopBlockDetail& p, Tree& tree) {
        static_assert(FieldCount<quor::LoopBlockDetail::Fields>() == 3, "set and check the new field here");
        SetPopup(p);
        p.fields.countText = tree.partLabel;
        // The range runs from 2 to 9. The two ends are checked against literals, and since they
        // differ, swapped limits fail.
        p.fields.minCount = 2;
        p.fields.maxCount = 9;
      },
      [](const quor::LoopBlockDetail& from, const quor::LoopBlockDetail& to, const Copied& at) {
        ExpectPopup(from, to);
        EXPECT_EQ(to.fields.countText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.minCount, 2);
        EXPECT_EQ(to.fields.maxCount, 9);
      }));
  cases.push_back(Entry<quor::MovementBlockDetail>(
      "MovementBlockDetail",
      [](quor::MovementBlockDetail& p, Tree& tree) {
        static_assert(FieldCount<quor::MovementBlockDetail::Fields>() == 12, "set and check the new field here");
        SetPopup(p);
        p.fields.fullView = tree.part;
        p.fields.partialView = tree.part;
        p.fields.fullSpeedText = tree.partLabel;
        p.fields.fullDurationText = tree.partLabel;
        p.fields.partialDurationText = tree.partLabel;
        // The unit texts for one and for several seconds are given as "s1" and "s2". They are
        // short markers and need no entry in a language table, because nothing displays them here.
        p.fields.singularSeconds = "s1";
        p.fields.pluralSeconds = "s2";
        p.fields.fullSpeedIds = {"a"};
        // Four limits with four different values: speeds 2 to 5 and durations 3 to 7. A mix-up
        // between minimum and maximum, or between speed and duration, is therefore visible.
        p.fields.minSpeed = 2;
        p.fields.maxSpeed = 5;
        p.fields.minDuration = 3;
        p.fields.maxDuration = 7;
      },
      [](const quor::MovementBlockDetail& from, const quor::MovementBlockDetail& to, const Copied& at) {
        ExpectPopup(from, to);
        EXPECT_EQ(to.fields.fullView.Get(), at.copy.part);
        EXPECT_EQ(to.fields.partialView.Get(), at.copy.part);
        EXPECT_EQ(to.fields.fullSpeedText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.fullDurationText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.partialDurationText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.singularSeconds, "s1");
        EXPECT_EQ(to.fields.pluralSeconds, "s2");
        EXPECT_EQ(to.fields.fullSpeedIds, (std::vector<std::string>{"a"}));
        EXPECT_EQ(to.fields.minSpeed, 2);
        EXPECT_EQ(to.fields.maxSpeed, 5);
        EXPECT_EQ(to.fields.minDuration, 3);
        EXPECT_EQ(to.fields.maxDuration, 7);
      }));
  cases.push_back(Entry<quor::DetailPopupController>(
      "DetailPopupController",
      [](quor::DetailPopupController& c, Tree& tree) {
        static_assert(FieldCount<quor::DetailPopupController::Fields>() == 2, "set and check the new field here");
        SetPersistent(c);
        c.fields.background = &tree.part->AddComponent<engine::Image>();
        // One record by position: the block type, the template, and the open and close position.
        // Two of its members are references inside a record inside a vector, which the redirection
        // has to reach.
        c.fields.popups = {{quor::BlockType::LOOP_END,
                            [](engine::Transform* parent) -> engine::SceneObject& {
                              return engine::CurrentWorld().CreateObject("popup", parent);
                            },
                            tree.partRect, tree.partRect}};
      },
      [](const quor::DetailPopupController& from, const quor::DetailPopupController& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.background.Get(), at.copy.part->GetComponent<engine::Image>());
        ASSERT_EQ(to.fields.popups.size(), 1u);
        EXPECT_EQ(to.fields.popups[0].type, quor::BlockType::LOOP_END);
        EXPECT_EQ(to.fields.popups[0].openTransform.Get(), at.copy.partRect);
        EXPECT_EQ(to.fields.popups[0].closeTransform.Get(), at.copy.partRect);
      }));
  cases.push_back(Entry<quor::DetailPopupCloser>("DetailPopupCloser"));
  cases.push_back(Entry<quor::BlocksPanGesture>(
      "BlocksPanGesture",
      [](quor::BlocksPanGesture& p, Tree& tree) {
        static_assert(FieldCount<quor::BlocksPanGesture::Fields>() == 4, "set and check the new field here");
        SetPersistent(p);
        p.fields.toDrag = tree.partRect;
        p.fields.topLeft = tree.partRect;
        // The corner at the bottom right lies outside the tree and the others inside. It is stored
        // as the general transform, since the outside object was not created with a RectTransform.
        p.fields.bottomRight = &tree.outside->GetTransform();
        p.fields.background = &tree.part->AddComponent<engine::Image>();
      },
      [](const quor::BlocksPanGesture& from, const quor::BlocksPanGesture& to, const Copied& at) {
        ExpectPersistent(from, to);
        EXPECT_EQ(to.fields.toDrag.Get(), at.copy.partRect);
        EXPECT_EQ(to.fields.topLeft.Get(), at.copy.partRect);
        EXPECT_EQ(to.fields.bottomRight.Get(), &at.source.outside->GetTransform()) << "outside the tree: kept";
        EXPECT_EQ(to.fields.background.Get(), at.copy.part->GetComponent<engine::Image>());
      }));
  cases.push_back(Entry<quor::SoundBlock>(
      "SoundBlock", [](quor::SoundBlock& b, Tree& tree) { SetLook(b, tree); },
      [](const quor::SoundBlock& from, const quor::SoundBlock& to, const Copied&) { ExpectLook(from, to); }));
  // The base of the detail panels can be added by itself, so it has a row and is not listed among
  // the abstract bases.
  cases.push_back(Entry<quor::BlockDetail>(
      "BlockDetail", [](quor::BlockDetail& d, Tree&) { d.detailFields.type = quor::BlockType::LED; },
      [](const quor::BlockDetail&, const quor::BlockDetail& to, const Copied&) {
        EXPECT_EQ(to.detailFields.type, quor::BlockType::LED);
      }));
  cases.push_back(Entry<quor::SoundBlockDetail>(
      "SoundBlockDetail",
      [](quor::SoundBlockDetail& d, Tree&) {
        // The guard counts the base's struct, because this class brings no fields of its own. A
        // new field in the base stops the build here and reminds the maintainer of the panels that
        // inherit it.
        static_assert(FieldCount<quor::BlockDetail::DetailFields>() == 1, "set and check the new field here");
        d.detailFields.type = quor::BlockType::SOUND;
      },
      [](const quor::SoundBlockDetail&, const quor::SoundBlockDetail& to, const Copied&) {
        EXPECT_EQ(to.detailFields.type, quor::BlockType::SOUND);
      }));
  cases.push_back(Entry<quor::LedBlockDetail>(
      "LedBlockDetail",
      [](quor::LedBlockDetail& d, Tree& tree) {
        static_assert(FieldCount<quor::LedBlockDetail::Fields>() == 14, "set and check the new field here");
        d.detailFields.type = quor::BlockType::LED;
        d.fields.pixelsPerUnitMultiplier = 2.5f;
        // Two backgrounds and one sprite in each of the colour lists. The sprites are separate
        // objects, so the equality of the vectors also tells the green list from the red one.
        d.fields.ledBackgrounds = {TestSprite(), TestSprite()};
        d.fields.greenLedTypes = {TestSprite()};
        d.fields.redLedTypes = {TestSprite()};
        d.fields.greenLedOn = TestSprite();
        d.fields.redLedOn = TestSprite();
        d.fields.ledOff = TestSprite();
        // A single image serves the three image fields and the list below. The part then has one
        // Image, and the check can look it up once and compare four references with it.
        auto& image = tree.part->AddComponent<engine::Image>();
        d.fields.background = &image;
        d.fields.completeUIIcon = &image;
        d.fields.onlyIconUIIcon = &image;
        d.fields.completeUI = tree.part;
        d.fields.onlyIconUI = tree.part;
        // The list types differ: ledTypes holds references to components and checkMarks holds
        // references to objects. For both, the length is asserted before the first element is
        // read.
        d.fields.ledTypes = {&image};
        d.fields.checkMarks = {tree.part};
      },
      [](const quor::LedBlockDetail& from, const quor::LedBlockDetail& to, const Copied& at) {
        auto* image = at.copy.part->GetComponent<engine::Image>();
        EXPECT_EQ(to.detailFields.type, quor::BlockType::LED);
        EXPECT_EQ(to.fields.pixelsPerUnitMultiplier, 2.5f);
        EXPECT_EQ(to.fields.ledBackgrounds, from.fields.ledBackgrounds);
        EXPECT_EQ(to.fields.greenLedTypes, from.fields.greenLedTypes);
        EXPECT_EQ(to.fields.redLedTypes, from.fields.redLedTypes);
        EXPECT_EQ(to.fields.greenLedOn, from.fields.greenLedOn);
        EXPECT_EQ(to.fields.redLedOn, from.fields.redLedOn);
        EXPECT_EQ(to.fields.ledOff, from.fields.ledOff);
        EXPECT_EQ(to.fields.background.Get(), image);
        EXPECT_EQ(to.fields.completeUIIcon.Get(), image);
        EXPECT_EQ(to.fields.onlyIconUIIcon.Get(), image);
        EXPECT_EQ(to.fields.completeUI.Get(), at.copy.part);
        EXPECT_EQ(to.fields.onlyIconUI.Get(), at.copy.part);
        ASSERT_EQ(to.fields.ledTypes.size(), 1u);
        EXPECT_EQ(to.fields.ledTypes[0].Get(), image);
        ASSERT_EQ(to.fields.checkMarks.size(), 1u);
        EXPECT_EQ(to.fields.checkMarks[0].Get(), at.copy.part);
      }));
  cases.push_back(Entry<quor::DetailController>(
      "DetailController",
      [](quor::DetailController& c, Tree&) {
        static_assert(FieldCount<quor::DetailController::Fields>() == 1, "set and check the new field here");
        SetPersistent(c);
        // A record of a block type and a template. The inner braces make the record and the outer
        // ones the list, and the trailing return type keeps the template returning a reference.
        c.fields.details = {{quor::BlockType::LED, [](engine::Transform* parent) -> engine::SceneObject& {
                               return engine::CurrentWorld().CreateObject("panel", parent);
                             }}};
      },
      [](const quor::DetailController& from, const quor::DetailController& to, const Copied&) {
        ExpectPersistent(from, to);
        ASSERT_EQ(to.fields.details.size(), 1u);
        EXPECT_EQ(to.fields.details[0].type, quor::BlockType::LED);
        EXPECT_TRUE(static_cast<bool>(to.fields.details[0].detail));
      }));
  cases.push_back(Entry<quor::BlockClicker>("BlockClicker"));
  cases.push_back(Entry<quor::CodingManager>("CodingManager"));
  cases.push_back(Entry<quor::UIAnimator>(
      "UIAnimator",
      [](quor::UIAnimator& a, Tree& tree) {
        static_assert(FieldCount<quor::UIAnimator::Fields>() == 7, "set and check the new field here");
        // Start and end position are the same transform, while the alphas, the delay and the
        // duration all differ. The numbers are compared with the source, and the transforms with
        // the copied part.
        a.fields.transformIn = tree.partRect;
        a.fields.transformOut = tree.partRect;
        a.fields.alphaIn = 0.75f;
        a.fields.alphaOut = 0.25f;
        a.fields.delay = 1.5f;
        a.fields.duration = 2.5f;
        a.fields.curve = engine::AnimationCurve::Linear(0, 0, 2, 1);
      },
      [](const quor::UIAnimator& from, const quor::UIAnimator& to, const Copied& at) {
        EXPECT_EQ(to.fields.transformIn.Get(), at.copy.partRect);
        EXPECT_EQ(to.fields.transformOut.Get(), at.copy.partRect);
        EXPECT_EQ(to.fields.alphaIn, from.fields.alphaIn);
        EXPECT_EQ(to.fields.alphaOut, from.fields.alphaOut);
        EXPECT_EQ(to.fields.delay, from.fields.delay);
        EXPECT_EQ(to.fields.duration, from.fields.duration);
        EXPECT_EQ(to.fields.curve, from.fields.curve);
      }));
  cases.push_back(Entry<quor::CodingController>(
      "CodingController",
      [](quor::CodingController& c, Tree& tree) {
        // Two guards because the fields are spread over two structs: the base controller's and the
        // class's own. Both happen to count six, so a change in one has to be matched to the right
        // line.
        static_assert(FieldCount<quor::ControllerBase::ControllerFields>() == 6, "set and check the new field here");
        static_assert(FieldCount<quor::CodingController::Fields>() == 6, "set and check the new field here");
        c.controllerFields.currentBackground = &tree.part->AddComponent<engine::CanvasGroup>();
        c.controllerFields.delay = 1.5f;
        c.controllerFields.duration = 2.5f;
        c.controllerFields.curve = engine::AnimationCurve::Linear(0, 0, 2, 1);
        c.controllerFields.onAppearing = Clip("appear");
        c.controllerFields.onDisappearing = Clip("disappear");
        // One animator stands in for the six zones of the screen, so the positional list below
        // does not depend on the order of the members.
        auto& zone = tree.part->AddComponent<quor::UIAnimator>();
        c.fields = {&zone, &zone, &zone, &zone, &zone, &zone};
      },
      [](const quor::CodingController& from, const quor::CodingController& to, const Copied& at) {
        EXPECT_EQ(to.controllerFields.currentBackground.Get(), at.copy.part->GetComponent<engine::CanvasGroup>());
        EXPECT_EQ(to.controllerFields.delay, from.controllerFields.delay);
        EXPECT_EQ(to.controllerFields.duration, from.controllerFields.duration);
        EXPECT_EQ(to.controllerFields.curve, from.controllerFields.curve);
        EXPECT_EQ(to.controllerFields.onAppearing, from.controllerFields.onAppearing);
        EXPECT_EQ(to.controllerFields.onDisappearing, from.controllerFields.onDisappearing);
        auto* zone = at.copy.part->GetComponent<quor::UIAnimator>();
        // The braces copy the six reference wrappers into a temporary list for the loop, and each
        // must lead to the one animator on the copied part.
        for (const auto& z : {to.fields.bottomZone, to.fields.left, to.fields.codingText, to.fields.saveButton,
                              to.fields.openButton, to.fields.blocksZone})
          EXPECT_EQ(z.Get(), zone);
      }));
  // An info popup adds nothing to the popup base, so the shared helpers cover it. The base itself
  // has a row further down, because it can be added as a component too.
  cases.push_back(Entry<quor::InfoPopup>(
      "InfoPopup", [](quor::InfoPopup& p, Tree& tree) { SetCodingPopup(p, tree); },
      [](const quor::InfoPopup& from, const quor::InfoPopup& to, const Copied& at) {
        ExpectCodingPopup(from, to, at);
      }));
  cases.push_back(Entry<quor::PopupCloser>(
      "PopupCloser",
      [](quor::PopupCloser& c, Tree& tree) {
        static_assert(FieldCount<quor::PopupCloser::Fields>() == 1, "set and check the new field here");
        // The closer refers to a popup, and an InfoPopup is used as a concrete one. The
        // redirection has to find the copied popup, or closing the copy's window would close the
        // original's.
        c.fields.toClose = &tree.part->AddComponent<quor::InfoPopup>();
      },
      [](const quor::PopupCloser&, const quor::PopupCloser& to, const Copied& at) {
        EXPECT_EQ(to.fields.toClose.Get(), at.copy.part->GetComponent<quor::InfoPopup>());
      }));
  cases.push_back(Entry<quor::LoadPopupCloser>("LoadPopupCloser"));
  cases.push_back(Entry<quor::SavePopupCloser>("SavePopupCloser"));
  cases.push_back(Entry<quor::InfoPopupCloser>("InfoPopupCloser"));
  cases.push_back(Entry<quor::ButtonSoundPlayer>("ButtonSoundPlayer"));
  cases.push_back(Entry<quor::CanvasScalerMatcher>("CanvasScalerMatcher"));
  cases.push_back(Entry<quor::ScrollRectAnimatedArrows>(
      "ScrollRectAnimatedArrows",
      [](quor::ScrollRectAnimatedArrows& a, Tree& tree) {
        static_assert(FieldCount<quor::ScrollRectAnimatedArrows::Fields>() == 6, "set and check the new field here");
        // One graphic is used for both arrows. The three animation names are different strings, so
        // a name that ended up in the wrong field would be noticed.
        auto& arrow = tree.part->AddComponent<engine::SkeletonGraphic>();
        a.fields.ArrowUp = &arrow;
        a.fields.ArrowDown = &arrow;
        a.fields.AnimationAppear = "appear";
        a.fields.AnimationDisappear = "disappear";
        a.fields.AnimationIdle = "idle";
        a.fields.tolerance = 12;
      },
      [](const quor::ScrollRectAnimatedArrows& from, const quor::ScrollRectAnimatedArrows& to, const Copied& at) {
        EXPECT_EQ(to.fields.ArrowUp.Get(), at.copy.part->GetComponent<engine::SkeletonGraphic>());
        EXPECT_EQ(to.fields.ArrowDown.Get(), at.copy.part->GetComponent<engine::SkeletonGraphic>());
        EXPECT_EQ(to.fields.AnimationAppear, from.fields.AnimationAppear);
        EXPECT_EQ(to.fields.AnimationDisappear, from.fields.AnimationDisappear);
        EXPECT_EQ(to.fields.AnimationIdle, from.fields.AnimationIdle);
        EXPECT_EQ(to.fields.tolerance, from.fields.tolerance);
      }));
  cases.push_back(Entry<quor::Popup>(
      "Popup", [](quor::Popup& p, Tree& tree) { SetCodingPopup(p, tree); },
      [](const quor::Popup& from, const quor::Popup& to, const Copied& at) { ExpectCodingPopup(from, to, at); }));
  cases.push_back(Entry<quor::SavePopup>(
      "SavePopup",
      [](quor::SavePopup& p, Tree& tree) {
        static_assert(FieldCount<quor::SavePopup::Fields>() == 6, "set and check the new field here");
        // Fills the popup base after the class's own guard; the base has its own guard inside the
        // helper. It also adds the canvas group, which this class does not use beyond the base.
        SetCodingPopup(p, tree);
        p.fields.programName = &tree.part->AddComponent<engine::InputField>();
        p.fields.placeholder = tree.partLabel;
        p.fields.save = tree.part;
        p.fields.alert = tree.part;
        // Blue for the normal text and yellow for the error. The two share no channel except
        // alpha, so a swap cannot pass.
        p.fields.defaultColor = {0, 0, 1, 1};
        p.fields.errorColor = {1, 1, 0, 1};
      },
      [](const quor::SavePopup& from, const quor::SavePopup& to, const Copied& at) {
        ExpectCodingPopup(from, to, at);
        EXPECT_EQ(to.fields.programName.Get(), at.copy.part->GetComponent<engine::InputField>());
        EXPECT_EQ(to.fields.placeholder.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.save.Get(), at.copy.part);
        EXPECT_EQ(to.fields.alert.Get(), at.copy.part);
        EXPECT_EQ(to.fields.defaultColor, from.fields.defaultColor);
        EXPECT_EQ(to.fields.errorColor, from.fields.errorColor);
      }));
  cases.push_back(Entry<quor::LoadPopup>(
      "LoadPopup",
      [](quor::LoadPopup& p, Tree& tree) {
        static_assert(FieldCount<quor::LoadPopup::Fields>() == 14, "set and check the new field here");
        SetCodingPopup(p, tree);
        p.fields.Program = [](engine::Transform* parent) -> engine::SceneObject& {
          return engine::CurrentWorld().CreateObject("item", parent);
        };
        p.fields.content = &tree.part->GetTransform();
        // Takes the canvas group that SetCodingPopup has just put on the part, so the call above
        // has to stay in front. Adding a second group here would make the lookups by type in the
        // two checks ambiguous, since background and openButton are both compared with the one
        // found.
        p.fields.openButton = tree.part->GetComponent<engine::CanvasGroup>();
        p.fields.deleteStringId = "d";
        p.fields.deleteText = tree.partLabel;
        p.fields.openAlertStringId = "o";
        p.fields.openAlertText = tree.partLabel;
        // Text that marks where a program name goes. It is compared as it stands, braces included,
        // as nothing fills it in during the copy.
        p.fields.programNamePlaceholder = "{name}";
        p.fields.programNameAsBold = false;
        p.fields.data = tree.part;
        p.fields.empty = tree.part;
        p.fields.deleteAlert = tree.part;
        p.fields.openAlert = tree.part;
        p.fields.clip = Clip("delete");
      },
      [](const quor::LoadPopup& from, const quor::LoadPopup& to, const Copied& at) {
        ExpectCodingPopup(from, to, at);
        EXPECT_TRUE(static_cast<bool>(to.fields.Program));
        EXPECT_EQ(to.fields.content.Get(), &at.copy.part->GetTransform());
        EXPECT_EQ(to.fields.openButton.Get(), at.copy.part->GetComponent<engine::CanvasGroup>());
        EXPECT_EQ(to.fields.deleteStringId, "d");
        EXPECT_EQ(to.fields.deleteText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.openAlertStringId, "o");
        EXPECT_EQ(to.fields.openAlertText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.programNamePlaceholder, "{name}");
        EXPECT_FALSE(to.fields.programNameAsBold);
        EXPECT_EQ(to.fields.data.Get(), at.copy.part);
        EXPECT_EQ(to.fields.empty.Get(), at.copy.part);
        EXPECT_EQ(to.fields.deleteAlert.Get(), at.copy.part);
        EXPECT_EQ(to.fields.openAlert.Get(), at.copy.part);
        EXPECT_EQ(to.fields.clip, from.fields.clip);
      }));
  cases.push_back(Entry<quor::ProgramItem>(
      "ProgramItem",
      [](quor::ProgramItem& item, Tree& tree) {
        // Eight fields: an image, two labels, an object, two colours and two sprites. The first
        // four are references to the copied part, and the rest are values or shared assets taken
        // over from the source.
        static_assert(FieldCount<quor::ProgramItem::Fields>() == 8, "set and check the new field here");
        item.fields.background = &tree.part->AddComponent<engine::Image>();
        item.fields.indexText = tree.partLabel;
        item.fields.nameText = tree.partLabel;
        item.fields.deleteButton = tree.part;
        item.fields.inactiveColor = {0, 0, 1, 1};
        item.fields.activeColor = {1, 1, 0, 1};
        item.fields.inactiveSprite = TestSprite();
        item.fields.activeSprite = TestSprite();
      },
      [](const quor::ProgramItem& from, const quor::ProgramItem& to, const Copied& at) {
        EXPECT_EQ(to.fields.background.Get(), at.copy.part->GetComponent<engine::Image>());
        EXPECT_EQ(to.fields.indexText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.nameText.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.deleteButton.Get(), at.copy.part);
        EXPECT_EQ(to.fields.inactiveColor, from.fields.inactiveColor);
        EXPECT_EQ(to.fields.activeColor, from.fields.activeColor);
        EXPECT_EQ(to.fields.inactiveSprite, from.fields.inactiveSprite);
        EXPECT_EQ(to.fields.activeSprite, from.fields.activeSprite);
      }));
  cases.push_back(Entry<Reelmill::FfmpegCommand>(
      "FfmpegCommand",
      [](Reelmill::FfmpegCommand& c, Tree&) {
        static_assert(FieldCount<Reelmill::FfmpegCommand::Fields>() == 4, "set and check the new field here");
        // By position: not executed on start, the options text, and the two output flags. The
        // first value is false and the others true, so the checks by name can tell them apart. The
        // quotes are escaped for C++ and belong to the text, which is copied without being run or
        // expanded.
        c.fields = {false, "-i \"{INPUT_FILE_NAME}\" out.mp4", true, true};
      },
      [](const Reelmill::FfmpegCommand&, const Reelmill::FfmpegCommand& to, const Copied&) {
        EXPECT_FALSE(to.fields.ExecuteOnStart);
        EXPECT_EQ(to.fields.Options, "-i \"{INPUT_FILE_NAME}\" out.mp4");
        EXPECT_TRUE(to.fields.PrintStdErr);
        EXPECT_TRUE(to.fields.GetProgressOnScript);
      }));
  cases.push_back(Entry<quor::VideoMerger>(
      "VideoMerger",
      [](quor::VideoMerger& m, Tree&) {
        static_assert(FieldCount<quor::VideoMerger::Fields>() == 13, "set and check the new field here");
        // Four texts of different kinds: a path, filter options and two aspect ratios. The path
        // need not exist, and the ratios stay text, so "6/4" is not reduced or evaluated.
        m.fields.finalOverlayPath = "dance/frame.png";
        m.fields.chromakeyOptions = "0x00FF00:0.3:0.1";
        m.fields.singleAspect = "3/4";
        m.fields.doubleAspect = "6/4";
      },
      [](const quor::VideoMerger&, const quor::VideoMerger& to, const Copied&) {
        EXPECT_EQ(to.fields.finalOverlayPath, "dance/frame.png");
        EXPECT_EQ(to.fields.chromakeyOptions, "0x00FF00:0.3:0.1");
        EXPECT_EQ(to.fields.singleAspect, "3/4");
        EXPECT_EQ(to.fields.doubleAspect, "6/4");
      }));
  cases.push_back(Entry<quor::DanceManagerV2>(
      "DanceManagerV2",
      [](quor::DanceManagerV2& m, Tree&) {
        static_assert(FieldCount<quor::DanceManagerV2::Fields>() == 13, "set and check the new field here");
        m.fields.videoTempFolder = "Takes";
        // The list holds one filter asset and the check asks for the length. Width 400, height 300
        // and rate 25 are three different numbers, so none can replace another unnoticed.
        m.fields.VideoFilters = {std::make_shared<quor::VideoFilterAsset>()};
        m.fields.VideoWidth = 400;
        m.fields.VideoHeight = 300;
        m.fields.VideoFps = 25;
      },
      [](const quor::DanceManagerV2&, const quor::DanceManagerV2& to, const Copied&) {
        EXPECT_EQ(to.fields.videoTempFolder, "Takes");
        EXPECT_EQ(to.fields.VideoFilters.size(), 1u);
        EXPECT_EQ(to.fields.VideoWidth, 400);
        EXPECT_EQ(to.fields.VideoHeight, 300);
        EXPECT_EQ(to.fields.VideoFps, 25);
      }));
  // Without a field to set, the check asks the copy for its state: a tutorial that has not been
  // started must not report that a tutorial page is showing.
  cases.push_back(Entry<quor::TutorialManager>(
      "TutorialManager", [](quor::TutorialManager&, Tree&) {},
      [](const quor::TutorialManager&, const quor::TutorialManager& to, const Copied&) {
        EXPECT_FALSE(to.IsTutorialPage());
      }));
  cases.push_back(Entry<quor::DanceStepScreens>(
      "DanceStepScreens",
      [](quor::DanceStepScreens& s, Tree& tree) {
        static_assert(FieldCount<quor::DanceStepScreens::Fields>() == 2, "set and check the new field here");
        // A single screen on the part. The list length is asserted first, then its element has to
        // be the copied part.
        s.fields.screens = {tree.part};
      },
      [](const quor::DanceStepScreens&, const quor::DanceStepScreens& to, const Copied& at) {
        ASSERT_EQ(to.fields.screens.size(), 1u);
        EXPECT_EQ(to.fields.screens[0].Get(), at.copy.part);
      }));
  cases.push_back(Entry<Lumard::Cache::AssetCacheGeneralManager>(
      "AssetCacheGeneralManager",
      [](Lumard::Cache::AssetCacheGeneralManager& m, Tree&) {
        static_assert(FieldCount<Lumard::Cache::AssetCacheGeneralManager::Fields>() == 1,
                      "set and check the new field here");
        // One definition with a cache object and the limits 3 and 4. The cache is held by a shared
        // pointer, so the copied definition must name the same cache, while the limits are
        // compared as numbers.
        m.fields.cacheDefinitions = {{std::make_shared<Lumard::Cache::Caches::AssetCacheText>(), 3, 4}};
      },
      [](const Lumard::Cache::AssetCacheGeneralManager& from, const Lumard::Cache::AssetCacheGeneralManager& to,
         const Copied&) {
        ASSERT_EQ(to.fields.cacheDefinitions.size(), 1u);
        EXPECT_EQ(to.fields.cacheDefinitions[0].remoteAssetCache, from.fields.cacheDefinitions[0].remoteAssetCache);
        EXPECT_EQ(to.fields.cacheDefinitions[0].maxCachedAssets, 3);
        EXPECT_EQ(to.fields.cacheDefinitions[0].maxLocalCacheFiles, 4);
      }));
  cases.push_back(Entry<Lumard::Cache::UI::BoundUIImage>(
      "BoundUIImage",
      [](Lumard::Cache::UI::BoundUIImage& v, Tree& tree) {
        static_assert(FieldCount<Lumard::Cache::UI::BoundUIImage::Fields>() == 1, "set and check the new field here");
        SetBinding(v.binding, tree);
        // The loading indicator lies inside the tree here. The RemoteUIImage entry that follows
        // has a field of the same name with an outside target, so the pair covers both rules.
        v.fields.loadingIndicator = tree.part;
      },
      [](const Lumard::Cache::UI::BoundUIImage& from, const Lumard::Cache::UI::BoundUIImage& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.loadingIndicator.Get(), at.copy.part);
      }));
  cases.push_back(Entry<Lumard::Cache::UI::RemoteUIImage>(
      "RemoteUIImage",
      [](Lumard::Cache::UI::RemoteUIImage& v, Tree& tree) {
        static_assert(FieldCount<Lumard::Cache::UI::RemoteUIImage::Fields>() == 2, "set and check the new field here");
        // A plain string as far as this test goes: the inactive tree keeps the component from
        // acting on it, and the comparison is between texts.
        v.fields.imageRemoteUrl = "https://example.org/a.png";
        v.fields.loadingIndicator = tree.outside;
      },
      [](const Lumard::Cache::UI::RemoteUIImage& from, const Lumard::Cache::UI::RemoteUIImage& to, const Copied& at) {
        EXPECT_EQ(to.fields.imageRemoteUrl, from.fields.imageRemoteUrl);
        EXPECT_EQ(to.fields.loadingIndicator.Get(), at.source.outside);
      }));
  cases.push_back(Entry<Morvane::Sorvanto::UI::Misc::BoundImage>(
      "BoundImage",
      [](Morvane::Sorvanto::UI::Misc::BoundImage& v, Tree& tree) {
        static_assert(FieldCount<Morvane::Sorvanto::UI::Misc::BoundImage::Fields>() == 2,
                      "set and check the new field here");
        SetBinding(v.binding, tree);
        v.fields.loadingIndicator = tree.part;
        v.fields.resize = true;
      },
      [](const Morvane::Sorvanto::UI::Misc::BoundImage& from, const Morvane::Sorvanto::UI::Misc::BoundImage& to,
         const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.loadingIndicator.Get(), at.copy.part);
        EXPECT_TRUE(to.fields.resize);
      }));
  cases.push_back(Entry<quor::BoundTimerText>(
      "BoundTimerText",
      [](quor::BoundTimerText& v, Tree& tree) {
        static_assert(FieldCount<quor::BoundTimerText::Fields>() == 1, "set and check the new field here");
        SetBinding(v.binding, tree);
        // The doubled backslash is C++ notation for one, so the stored format is mm\:ss. The
        // comparison with the source shows that the backslash comes through unchanged.
        v.fields.formatString = "mm\\:ss";
      },
      [](const quor::BoundTimerText& from, const quor::BoundTimerText& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.formatString, from.fields.formatString);
      }));
  cases.push_back(Entry<quor::BoundProfileIcon>(
      "BoundProfileIcon", [](quor::BoundProfileIcon& v, Tree& tree) { SetBinding(v.binding, tree); },
      [](const quor::BoundProfileIcon& from, const quor::BoundProfileIcon& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
      }));
  cases.push_back(Entry<quor::StyledTextOpenLink>("StyledTextOpenLink"));
  cases.push_back(Entry<quor::BoundBoolAnimation>(
      "BoundBoolAnimation",
      [](quor::BoundBoolAnimation& v, Tree& tree) {
        static_assert(FieldCount<quor::BoundBoolAnimation::Fields>() == 3, "set and check the new field here");
        SetBinding(v.binding, tree);
        // The two animations get durations of 0.25 and 0.75. The binding uses the same pair for
        // its own sequences, but those are compared within their own struct.
        v.fields.falseAnimation = Sequence(0.25f);
        v.fields.trueAnimation = Sequence(0.75f);
        v.fields.invert = true;
      },
      [](const quor::BoundBoolAnimation& from, const quor::BoundBoolAnimation& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        ExpectSequence(from.fields.falseAnimation, to.fields.falseAnimation);
        ExpectSequence(from.fields.trueAnimation, to.fields.trueAnimation);
        EXPECT_TRUE(to.fields.invert);
      }));
  cases.push_back(BoundEntry<quor::BoundGraphicColor>("BoundGraphicColor"));
  cases.push_back(Entry<quor::BoundInputField>(
      "BoundInputField",
      [](quor::BoundInputField& v, Tree& tree) {
        static_assert(FieldCount<quor::BoundInputField::Fields>() == 1, "set and check the new field here");
        SetBinding(v.binding, tree);
        // The listener method takes no argument although the event announces a changed value. The
        // check concerns the number of stored listeners, which must be 1 in the copy.
        v.fields.OnValueChanged.AddPersistentListener(tree.part->AddComponent<Listener>(), &Listener::Raised);
      },
      [](const quor::BoundInputField& from, const quor::BoundInputField& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.OnValueChanged.GetPersistentEventCount(), 1);
      }));
  cases.push_back(Entry<quor::BoundRadialImage>(
      "BoundRadialImage",
      [](quor::BoundRadialImage& v, Tree& tree) {
        static_assert(FieldCount<quor::BoundRadialImage::Fields>() == 1, "set and check the new field here");
        SetBinding(v.binding, tree);
        v.fields.invert = true;
      },
      [](const quor::BoundRadialImage& from, const quor::BoundRadialImage& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_TRUE(to.fields.invert);
      }));
  cases.push_back(Entry<quor::LocalizedBoundStyledText>(
      "LocalizedBoundStyledText",
      [](quor::LocalizedBoundStyledText& v, Tree& tree) {
        SetBinding(v.binding, tree);
        v.fields.formatString = "N0";
      },
      [](const quor::LocalizedBoundStyledText& from, const quor::LocalizedBoundStyledText& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.formatString, "N0");
      }));
  cases.push_back(Entry<quor::BoundLocalizeStyledText>(
      "BoundLocalizeStyledText",
      [](quor::BoundLocalizeStyledText& v, Tree& tree) {
        static_assert(FieldCount<quor::BoundLocalizeStyledText::Fields>() == 2, "set and check the new field here");
        SetBinding(v.binding, tree);
        // A key for the surrounding text and the placeholder within it. Each is short and
        // different, so the check shows that neither was copied into the other.
        v.fields.baseLocalizationKey = "score.frame";
        v.fields.baseLocalizationPlaceholder = "#";
      },
      [](const quor::BoundLocalizeStyledText& from, const quor::BoundLocalizeStyledText& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.baseLocalizationKey, "score.frame");
        EXPECT_EQ(to.fields.baseLocalizationPlaceholder, "#");
      }));
  cases.push_back(Entry<quor::BoundIntWithOffset>(
      "BoundIntWithOffset",
      [](quor::BoundIntWithOffset& v, Tree& tree) {
        static_assert(FieldCount<quor::BoundIntWithOffset::Fields>() == 1, "set and check the new field here");
        SetBinding(v.binding, tree);
        // Negative on purpose, so that losing the sign would be noticed along with losing the
        // value.
        v.fields.offset = -3;
      },
      [](const quor::BoundIntWithOffset& from, const quor::BoundIntWithOffset& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.offset, -3);
      }));
  cases.push_back(Entry<quor::ButtonStatus>(
      "ButtonStatus",
      [](quor::ButtonStatus& v, Tree& tree) {
        static_assert(FieldCount<quor::ButtonStatus::Fields>() == 4, "set and check the new field here");
        SetBinding(v.binding, tree);
        // Red for enabled and blue for disabled, again as separate objects. The two colours below
        // use eight different channel values, so a single misplaced channel changes the
        // comparison.
        v.fields.enableSprite = engine::Sprite::FromTexture(engine::Texture::Filled(1, 1, engine::Color::Red()));
        v.fields.disableSprite = engine::Sprite::FromTexture(engine::Texture::Filled(1, 1, engine::Color::Blue()));
        v.fields.enableColor = {0.1f, 0.2f, 0.3f, 0.4f};
        v.fields.disableColor = {0.5f, 0.6f, 0.7f, 0.8f};
      },
      [](const quor::ButtonStatus& from, const quor::ButtonStatus& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.enableSprite, from.fields.enableSprite);
        EXPECT_EQ(to.fields.disableSprite, from.fields.disableSprite);
        EXPECT_EQ(to.fields.enableColor, from.fields.enableColor);
        EXPECT_EQ(to.fields.disableColor, from.fields.disableColor);
      }));
  cases.push_back(Entry<quor::TriggeredImageSprite>(
      "TriggeredImageSprite",
      [](quor::TriggeredImageSprite& v, Tree& tree) {
        static_assert(FieldCount<quor::TriggeredImageSprite::Fields>() == 3, "set and check the new field here");
        SetStates(v.multiState);
        v.fields.image = &tree.part->AddComponent<engine::Image>();
        v.fields.defaultSprite = engine::Sprite::FromTexture(engine::Texture::Filled(1, 1, engine::Color::Red()));
        // Two slots: the default sprite once more and an empty one. The copied vector must keep
        // the sharing in the first slot and the null in the second.
        v.fields.sprites = {v.fields.defaultSprite, nullptr};
      },
      [](const quor::TriggeredImageSprite& from, const quor::TriggeredImageSprite& to, const Copied& at) {
        ExpectStates(from.multiState, to.multiState);
        EXPECT_EQ(to.fields.image.Get(), at.copy.part->GetComponent<engine::Image>());
        // Needed beside the comparison above it. If the copied part had lost its image, the lookup
        // would return null, and a reference that was null too would count as equal. This line
        // makes sure that both are real objects. The same pair appears in several entries below.
        EXPECT_NE(to.fields.image.Get(), nullptr);
        EXPECT_EQ(to.fields.defaultSprite, from.fields.defaultSprite);
        EXPECT_EQ(to.fields.sprites, from.fields.sprites);
      }));
  cases.push_back(Entry<quor::BoundToggle>(
      "BoundToggle",
      [](quor::BoundToggle& v, Tree&) {
        static_assert(FieldCount<quor::BoundToggle::Fields>() == 1, "set and check the new field here");
        v.fields.awakeTrue = true;
      },
      [](const quor::BoundToggle&, const quor::BoundToggle& to, const Copied&) { EXPECT_TRUE(to.fields.awakeTrue); }));
  cases.push_back(Entry<quor::ButtonSelectionToggler>("ButtonSelectionToggler"));
  cases.push_back(Entry<quor::AutoEnableOnAwake>(
      "AutoEnableOnAwake",
      [](quor::AutoEnableOnAwake& v, Tree& tree) {
        static_assert(FieldCount<quor::AutoEnableOnAwake::Fields>() == 2, "set and check the new field here");
        // The outside object appears in both lists and the part in one. No contradiction arises,
        // because the component does not act on the lists while its tree is inactive.
        v.fields.objectsToEnable = {tree.part, tree.outside};
        v.fields.objectsToDisable = {tree.outside};
      },
      [](const quor::AutoEnableOnAwake&, const quor::AutoEnableOnAwake& to, const Copied& at) {
        ASSERT_EQ(to.fields.objectsToEnable.size(), 2u);
        EXPECT_EQ(to.fields.objectsToEnable[0].Get(), at.copy.part);
        EXPECT_EQ(to.fields.objectsToEnable[1].Get(), at.source.outside);
        ASSERT_EQ(to.fields.objectsToDisable.size(), 1u);
        EXPECT_EQ(to.fields.objectsToDisable[0].Get(), at.source.outside);
      }));
  cases.push_back(Entry<quor::IconScaleOnZ>(
      "IconScaleOnZ",
      [](quor::IconScaleOnZ& v, Tree&) {
        static_assert(FieldCount<quor::IconScaleOnZ::Fields>() == 1, "set and check the new field here");
        v.fields.maxZ = 12.5f;
      },
      [](const quor::IconScaleOnZ&, const quor::IconScaleOnZ& to, const Copied&) {
        EXPECT_EQ(to.fields.maxZ, 12.5f);
      }));
  cases.push_back(Entry<quor::ManagedGestureRecorder>(
      "ManagedGestureRecorder",
      [](quor::ManagedGestureRecorder& r, Tree& tree) {
        static_assert(FieldCount<quor::ManagedGestureRecorder::Fields>() == 10, "set and check the new field here");
        r.fields.startTPoseTime = 2.5f;
        r.fields.tPoseTimerTolerance = 0.25f;
        r.fields.tPoseDisableTime = 4.0f;
        r.fields.disableRecording = true;
        r.fields.recordingsFolder = "Takes";
        // Created with a null argument, since no recording takes place. The recorder is held by a
        // shared pointer and is not a scene object, so source and copy are expected to share it.
        r.fields.videoRecorder = std::make_shared<platform::VideoRecorder>(nullptr);
        r.fields.cameraManager = &tree.part->AddComponent<quor::CameraCapture>();
        // One listener component is registered with three events, which gives each event a count
        // of 1. The events are separate fields, so each has its own expectation.
        auto& listener = tree.part->AddComponent<Listener>();
        r.fields.OnRecordingStarted.AddPersistentListener(listener, &Listener::Raised);
        r.fields.OnRecordingEnded.AddPersistentListener(listener, &Listener::Raised);
        r.fields.OnRecordingDiscarded.AddPersistentListener(listener, &Listener::Raised);
      },
      [](const quor::ManagedGestureRecorder& from, const quor::ManagedGestureRecorder& to, const Copied& at) {
        EXPECT_EQ(to.fields.startTPoseTime, 2.5f);
        EXPECT_EQ(to.fields.tPoseTimerTolerance, 0.25f);
        EXPECT_EQ(to.fields.tPoseDisableTime, 4.0f);
        EXPECT_TRUE(to.fields.disableRecording);
        EXPECT_EQ(to.fields.recordingsFolder, "Takes");
        EXPECT_EQ(to.fields.videoRecorder, from.fields.videoRecorder);
        EXPECT_EQ(to.fields.cameraManager.Get(), at.copy.part->GetComponent<quor::CameraCapture>());
        EXPECT_NE(to.fields.cameraManager.Get(), nullptr);
        EXPECT_EQ(to.fields.OnRecordingStarted.GetPersistentEventCount(), 1);
        EXPECT_EQ(to.fields.OnRecordingEnded.GetPersistentEventCount(), 1);
        EXPECT_EQ(to.fields.OnRecordingDiscarded.GetPersistentEventCount(), 1);
      }));
  cases.push_back(Entry<quor::DeleteUserActionManager>("DeleteUserActionManager"));
  cases.push_back(Entry<quor::BoundDeleteButton>(
      "BoundDeleteButton",
      [](quor::BoundDeleteButton& b, Tree& tree) {
        static_assert(FieldCount<quor::BoundDeleteButton::Fields>() == 1, "set and check the new field here");
        SetBinding(b.binding, tree);
        b.fields.item = tree.part;
      },
      [](const quor::BoundDeleteButton& from, const quor::BoundDeleteButton& to, const Copied& at) {
        ExpectBinding(from.binding, to.binding, at);
        EXPECT_EQ(to.fields.item.Get(), at.copy.part);
      }));
  cases.push_back(Entry<quor::UserActionItemManager>(
      "UserActionItemManager",
      [](quor::UserActionItemManager& m, Tree& tree) {
        static_assert(FieldCount<quor::UserActionItemManager::Fields>() == 3, "set and check the new field here");
        // Digits, but kept and compared as text. The label and the button are different component
        // types on the part, so each can be found by itself.
        m.fields.id = "1700000001";
        m.fields.userActionName = tree.partLabel;
        m.fields.deleteUserActionButton = &tree.part->AddComponent<engine::Button>();
      },
      [](const quor::UserActionItemManager&, const quor::UserActionItemManager& to, const Copied& at) {
        EXPECT_EQ(to.fields.id, "1700000001");
        EXPECT_EQ(to.fields.userActionName.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.deleteUserActionButton.Get(), at.copy.part->GetComponent<engine::Button>());
        EXPECT_NE(to.fields.deleteUserActionButton.Get(), nullptr);
      }));
  cases.push_back(Entry<quor::CameraScreen>("CameraScreen"));
  cases.push_back(Entry<quor::TrainingManagerV2>(
      "TrainingManagerV2",
      [](quor::TrainingManagerV2& w, Tree& tree) {
        static_assert(FieldCount<quor::TrainingManagerV2::Fields>() == 5, "set and check the new field here");
        w.fields.videoTempFolder = "Takes";
        w.fields.gestureRecorder = &tree.part->AddComponent<quor::ManagedGestureRecorder>();
        w.fields.videoCutter = &tree.part->AddComponent<quor::BindableVideoCutter>();
        w.fields.actionsList = &tree.part->AddComponent<quor::TrainingActionsList>();
        // The popup manager is placed outside and the other helpers on the part. The check looks
        // it up on the source's outside object, where it is the only one of its type.
        w.fields.popupManager = &tree.outside->AddComponent<quor::BindablePopupManager>();
      },
      [](const quor::TrainingManagerV2&, const quor::TrainingManagerV2& to, const Copied& at) {
        EXPECT_EQ(to.fields.videoTempFolder, "Takes");
        EXPECT_EQ(to.fields.gestureRecorder.Get(), at.copy.part->GetComponent<quor::ManagedGestureRecorder>());
        EXPECT_EQ(to.fields.videoCutter.Get(), at.copy.part->GetComponent<quor::BindableVideoCutter>());
        EXPECT_EQ(to.fields.actionsList.Get(), at.copy.part->GetComponent<quor::TrainingActionsList>());
        EXPECT_NE(to.fields.actionsList.Get(), nullptr);
        EXPECT_EQ(to.fields.popupManager.Get(), at.source.outside->GetComponent<quor::BindablePopupManager>());
      }));
  cases.push_back(Entry<quor::TrainingActionsList>(
      "TrainingActionsList",
      [](quor::TrainingActionsList& l, Tree& tree) {
        static_assert(FieldCount<quor::TrainingActionsList::Fields>() == 1, "set and check the new field here");
        // The same kind of manager as in the entry above, this time inside the tree, so here the
        // copied one is expected.
        l.fields.popupManager = &tree.part->AddComponent<quor::BindablePopupManager>();
      },
      [](const quor::TrainingActionsList&, const quor::TrainingActionsList& to, const Copied& at) {
        EXPECT_EQ(to.fields.popupManager.Get(), at.copy.part->GetComponent<quor::BindablePopupManager>());
        EXPECT_NE(to.fields.popupManager.Get(), nullptr);
      }));
  cases.push_back(Entry<quor::UXQuorControl>("UXQuorControl"));
  cases.push_back(Entry<quor::VideoPlayerComponent>(
      "VideoPlayerComponent",
      [](quor::VideoPlayerComponent& v, Tree& tree) {
        static_assert(FieldCount<quor::VideoPlayerComponent::Fields>() == 1, "set and check the new field here");
        v.fields.targetImage = &tree.part->AddComponent<engine::RawImage>();
      },
      [](const quor::VideoPlayerComponent&, const quor::VideoPlayerComponent& to, const Copied& at) {
        EXPECT_EQ(to.fields.targetImage.Get(), at.copy.part->GetComponent<engine::RawImage>());
        EXPECT_NE(to.fields.targetImage.Get(), nullptr);
      }));
  cases.push_back(Entry<quor::VideoCutterController>(
      "VideoCutterController",
      [](quor::VideoCutterController& v, Tree& tree) {
        static_assert(FieldCount<quor::VideoCutterController::Fields>() == 2, "set and check the new field here");
        // The renderer field refers to an object and not to a component, so the copied part itself
        // is the expected target. The tolerance is a small number that is compared exactly.
        v.fields.AVPlayerRenderer = tree.part;
        v.fields.toleranceDelta = 0.05f;
      },
      [](const quor::VideoCutterController&, const quor::VideoCutterController& to, const Copied& at) {
        EXPECT_EQ(to.fields.AVPlayerRenderer.Get(), at.copy.part);
        EXPECT_EQ(to.fields.toleranceDelta, 0.05f);
      }));
  cases.push_back(Entry<quor::SliderTimeScript>(
      "SliderTimeScript",
      [](quor::SliderTimeScript& v, Tree& tree) {
        static_assert(FieldCount<quor::SliderTimeScript::Fields>() == 4, "set and check the new field here");
        v.fields.TimeSlider = &tree.part->AddComponent<engine::Slider>();
        v.fields.CurrentLabel = tree.partLabel;
        v.fields.TotalLabel = tree.partLabel;
        // The video controller lies outside, while the slider and the labels lie inside. A time
        // display in the copy would therefore follow the same video as the original and show it on
        // its own labels.
        v.fields.AVPlayer = &tree.outside->AddComponent<quor::VideoCutterController>();
      },
      [](const quor::SliderTimeScript&, const quor::SliderTimeScript& to, const Copied& at) {
        EXPECT_EQ(to.fields.TimeSlider.Get(), at.copy.part->GetComponent<engine::Slider>());
        EXPECT_NE(to.fields.TimeSlider.Get(), nullptr);
        EXPECT_EQ(to.fields.CurrentLabel.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.TotalLabel.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.AVPlayer.Get(), at.source.outside->GetComponent<quor::VideoCutterController>());
      }));
  cases.push_back(Entry<quor::VideoCutterUIController>(
      "VideoCutterUIController",
      [](quor::VideoCutterUIController& v, Tree& tree) {
        static_assert(FieldCount<quor::VideoCutterUIController::Fields>() == 6, "set and check the new field here");
        v.fields.VideoCutterComponent = tree.outside;
        // Belongs to the outside object that the field above names, so both references stay with
        // the source. The slider, the player slider, the text and the thumbnail lie inside and
        // move to the copy.
        v.fields.controller = &tree.outside->AddComponent<quor::VideoCutterController>();
        v.fields.PlayerSlider = &tree.part->AddComponent<quor::SliderTimeScript>();
        v.fields.slider = &tree.part->AddComponent<engine::RangeSlider>();
        v.fields.LoadingText = tree.part;
        // The second thumbnail slot is empty. The length of 2 has to be kept, so that a position
        // in the list goes on meaning the same picture.
        v.fields.miniThumbImages = {&tree.part->AddComponent<engine::RawImage>(), nullptr};
      },
      [](const quor::VideoCutterUIController&, const quor::VideoCutterUIController& to, const Copied& at) {
        EXPECT_EQ(to.fields.VideoCutterComponent.Get(), at.source.outside);
        EXPECT_EQ(to.fields.controller.Get(), at.source.outside->GetComponent<quor::VideoCutterController>());
        EXPECT_EQ(to.fields.PlayerSlider.Get(), at.copy.part->GetComponent<quor::SliderTimeScript>());
        EXPECT_EQ(to.fields.slider.Get(), at.copy.part->GetComponent<engine::RangeSlider>());
        EXPECT_NE(to.fields.slider.Get(), nullptr);
        EXPECT_EQ(to.fields.LoadingText.Get(), at.copy.part);
        ASSERT_EQ(to.fields.miniThumbImages.size(), 2u);
        EXPECT_EQ(to.fields.miniThumbImages[0].Get(), at.copy.part->GetComponent<engine::RawImage>());
        EXPECT_NE(to.fields.miniThumbImages[0].Get(), nullptr);
      }));
  cases.push_back(Entry<quor::VideoCutterButtonsController>(
      "VideoCutterButtonsController",
      [](quor::VideoCutterButtonsController& v, Tree& tree) {
        static_assert(FieldCount<quor::VideoCutterButtonsController::Fields>() == 6,
                      "set and check the new field here");
        v.fields.PlayButtonLabel = tree.partLabel;
        v.fields.controller = &tree.part->AddComponent<quor::VideoCutterController>();
        v.fields.player = &tree.part->AddComponent<quor::VideoPlayerComponent>();
        v.fields.Cover = tree.outside;
        // Outside again, together with the cover. The controller, the player and the slider time
        // are components of different types on the part, so their lookups do not interfere.
        v.fields.UXQuorControl = &tree.outside->AddComponent<quor::UXQuorControl>();
        v.fields.sliderTime = &tree.part->AddComponent<quor::SliderTimeScript>();
      },
      [](const quor::VideoCutterButtonsController&, const quor::VideoCutterButtonsController& to, const Copied& at) {
        EXPECT_EQ(to.fields.PlayButtonLabel.Get(), at.copy.partLabel);
        EXPECT_EQ(to.fields.controller.Get(), at.copy.part->GetComponent<quor::VideoCutterController>());
        EXPECT_NE(to.fields.controller.Get(), nullptr);
        EXPECT_EQ(to.fields.player.Get(), at.copy.part->GetComponent<quor::VideoPlayerComponent>());
        EXPECT_EQ(to.fields.Cover.Get(), at.source.outside);
        EXPECT_EQ(to.fields.UXQuorControl.Get(), at.source.outside->GetComponent<quor::UXQuorControl>());
        EXPECT_EQ(to.fields.sliderTime.Get(), at.copy.part->GetComponent<quor::SliderTimeScript>());
      }));
  cases.push_back(Entry<quor::BindableVideoCutter>(
      "BindableVideoCutter",
      [](quor::BindableVideoCutter& v, Tree& tree) {
        static_assert(FieldCount<quor::BindableVideoCutter::Fields>() == 1, "set and check the new field here");
        // The reference leads to the UI controller, which is added with default values. What that
        // controller refers to is the business of its own entry above.
        v.fields.videoCutterUIController = &tree.part->AddComponent<quor::VideoCutterUIController>();
      },
      [](const quor::BindableVideoCutter&, const quor::BindableVideoCutter& to, const Copied& at) {
        EXPECT_EQ(to.fields.videoCutterUIController.Get(), at.copy.part->GetComponent<quor::VideoCutterUIController>());
        EXPECT_NE(to.fields.videoCutterUIController.Get(), nullptr);
      }));
  return cases;
}

// Bases that cannot be added on their own; their fields are checked through the subclasses above.
const std::set<std::string> kAbstractBases = {
    "SingleBoundBehaviour",  "MultiStateBoundBehaviour", "BoundRectMovementBase",
    "BindableComponentBase", "BindableSingleton",        "Singleton",
    "DefaultActionBase",     "DelayedArmAction",         "HiddenDriveAction",
    "LocalizeBase",          "AchievementChecker",       "ListBlockDetail",
    "GraphRunner",           "ListAnnotation",           "ControllerBase"};

// A new fixture is made per test, so the two tests share no scene. Its helpers produce the two
// trees that a check compares: MakeTree builds the source, and Mirror names the corresponding
// objects in the copy.
class ComponentLiveCopyTest : public ::testing::Test {
 protected:
  // Builds the source side. The part holds an audio source and a label from the start, so entries
  // need not add them, and an entry that adds its own must reckon with two.
  Tree MakeTree(const std::string& name) {
    Tree tree;
    tree.root = &engine::CreateObject(name);
    // Done before the part is created and before an entry adds its component, so the component is
    // already under an inactive root when it arrives. Activating the root first would let
    // callbacks change the fields that the checks compare.
    tree.root->SetActive(false);
    // Created with a RectTransform as its transform, which is what makes the unchecked cast in the
    // next line valid. It becomes the first child of the root, the place where Mirror looks for
    // it.
    tree.part = &engine::CurrentWorld().CreateObject<engine::RectTransform>("part", &tree.root->GetTransform());
    tree.partRect = static_cast<engine::RectTransform*>(&tree.part->GetTransform());
    tree.partSource = &tree.part->AddComponent<engine::AudioSource>();
    tree.partLabel = &tree.part->AddComponent<engine::RichTextLabel>();
    // Created without a parent and so not under the root. Copying the root does not reach it, and
    // it is not switched off together with the root.
    tree.outside = &engine::CreateObject(name + " outside");
    tree.outsideSource = &tree.outside->AddComponent<engine::AudioSource>();
    return tree;
  }
  // Finds in a copy the objects that MakeTree stored while building. The part is taken by position
  // and its components by type, so both functions have to agree on the structure of the tree. The
  // outside pointers remain null.
  static Tree Mirror(engine::SceneObject& root) {
    Tree tree;
    tree.root = &root;
    tree.part = &root.GetTransform().Children().at(0)->GetSceneObject();
    // Unchecked, like its counterpart in MakeTree: it relies on the copy giving the part the same
    // kind of transform as the original.
    tree.partRect = static_cast<engine::RectTransform*>(&tree.part->GetTransform());
    tree.partSource = tree.part->GetComponent<engine::AudioSource>();
    tree.partLabel = tree.part->GetComponent<engine::RichTextLabel>();
    return tree;
  }

  // Declared before the log, so it is constructed first and destroyed last, and the log watcher
  // lives entirely within its lifetime. Changing the order of the two members would reverse that.
  engine::TestPlayer player;
  testing_support::LogWatcher log;
};

// Runs the table row by row. The order within a row is fixed: the component has to be configured
// before the tree is copied, and the copy must exist before Mirror can name its parts. The trees
// are not destroyed between rows, but each row works on its own.
TEST_F(ComponentLiveCopyTest, ALiveCopyOfEveryAppComponentCarriesEveryEditorFieldWithReferencesRemapped) {
  for (const Case& c : Cases()) {
    // Adds the class name to failures reported inside the loop. Helpers such as ExpectBinding are
    // shared by many rows, and without the trace a failure there would not tell which class it
    // belongs to.
    SCOPED_TRACE(c.className);
    Tree source = MakeTree(c.className);
    c.make(source);
    engine::SceneObject& copyRoot = engine::Instantiate(*source.root);
    Tree copy = Mirror(copyRoot);
    // If the copy shared the part with the source, "redirected" and "unchanged" would be the same
    // pointer and the reference checks would prove nothing. As an assert in the test body it ends
    // the whole test, unlike the asserts inside a check.
    ASSERT_NE(copy.part, source.part);
    c.check(*source.root, copyRoot, Copied{source, copy});
  }
}

// The component classes declared under app/, found by following base lists from engine::Component
// through the engine's and the app's headers.
std::set<std::string> AppComponentClasses() {
  // Starts from the path the compiler recorded for this source file, so the test needs the source
  // tree at that place when it runs. The steps up go from the file to components, app, tests and
  // then the project root, four in total. Moving this file to another depth means changing their
  // number.
  const std::filesystem::path here(__FILE__);
  const std::filesystem::path root = here.parent_path().parent_path().parent_path().parent_path();
  // Takes the name and everything between the colon and the opening brace. For "class BoxingBot :
  // public BoxingEntity {" the groups are "BoxingBot" and "public BoxingEntity ". Forward
  // declarations have no colon and do not match. An enum class with an underlying type does match,
  // but its base is a type like int, which does not lead to Component.
  const std::regex declaration(R"(class\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{)");
  // Picks the word that stands right before a comma or the end, which skips access specifiers and
  // namespace qualifiers. From "public ns::Foo, private Bar" it takes Foo and Bar: "public" is
  // followed by a word and "ns" by a colon, so neither fits.
  const std::regex base(R"((\w+)\s*(?:<[^,]*>)?\s*(?:,|$))");
  struct Declared {
    std::string name;
    std::vector<std::string> bases;
    // Both directories are read, because a base in the engine can link an app class to Component,
    // but only classes from app/ are reported in the end. This flag keeps that origin.
    bool inApp;
  };
  std::vector<Declared> declared;
  for (const char* dir : {"engine", "app"}) {
    // Walks the subdirectories too, in an order that the standard leaves open. The later steps
    // therefore do not assume that a base has been read before its subclasses. A missing directory
    // makes the iterator throw, which fails the test.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / dir)) {
      if (entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      // Kept in a named string because the regex iterators below point into it. Iterating over a
      // temporary from text.str() would leave them dangling.
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), declaration), end; it != end; ++it) {
        Declared d{(*it)[1].str(), {}, std::string(dir) == "app"};
        // Template arguments name other classes (a processor's component type), not bases: drop them.
        std::string list;
        // Counts how deep the scan is inside angle brackets and keeps characters at depth 0 only.
        // "public Singleton<GameManager>, public IThing" becomes "public Singleton, public
        // IThing". A comma between template arguments would otherwise look like the end of a base,
        // and the argument before it like a base class.
        int depth = 0;
        for (char ch : (*it)[2].str()) {
          if (ch == '<') ++depth;
          // Placed between the two bracket tests so that both brackets are dropped: an opening one
          // has already raised the depth, and a closing one lowers it only afterwards. The
          // condition on the depth below keeps a stray closing bracket from making it negative.
          if (depth == 0) list += ch;
          if (ch == '>' && depth > 0) --depth;
        }
        for (std::sregex_iterator b(list.begin(), list.end(), base); b != end; ++b) d.bases.push_back((*b)[1].str());
        declared.push_back(std::move(d));
      }
    }
  }
  // The starting point of the search. Component itself is named here because a declaration without
  // bases would not match the pattern.
  std::set<std::string> components = {"Component"};
  // Repeats until a pass adds nothing, since a subclass may be read before its base. If B derives
  // from A and is listed first, the first pass adds A, the second adds B, and the third finds
  // nothing new and ends the loop. It terminates because the set grows with each further pass and
  // the declared names are finite. The insertion reports success for new names alone, so known
  // ones do not keep it going.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Declared& d : declared)
      for (const std::string& b : d.bases)
        if (components.count(b) && components.insert(d.name).second) grew = true;
  }
  // Filters the result down to the app's own classes. Names carry no namespace here, which is why
  // the rows of the table use bare class names too. The Listener in this test lies outside the
  // scanned directories and so needs no row.
  std::set<std::string> app;
  for (const Declared& d : declared)
    if (d.inApp && components.count(d.name)) app.insert(d.name);
  return app;
}

// Compares the two sets of names in both directions. A component added under app/ without a row
// fails the first loop, and a row or abstract base whose class was renamed, removed or no longer
// derives from Component fails the second. It reads the names of the rows and runs none of them.
TEST_F(ComponentLiveCopyTest, TheTableCoversEveryComponentClassDeclaredInTheApp) {
  // Starts from the bases that have no row, since they count as covered through their subclasses.
  // A name that is both listed and in the table would be merged by the set without notice.
  std::set<std::string> covered = kAbstractBases;
  for (const Case& c : Cases()) covered.insert(c.className);
  const std::set<std::string> found = AppComponentClasses();
  // Guards against a scan that read the wrong place or stopped matching. With an empty result the
  // first loop would pass without checking anything and the second would report each row as stale;
  // this stops earlier and names the real cause.
  ASSERT_GT(found.size(), 20u) << "the header scan found too little to be trusted";
  for (const std::string& name : found)
    EXPECT_TRUE(covered.count(name)) << name << " has no entry in the live-copy table";
  for (const std::string& name : covered) EXPECT_TRUE(found.count(name)) << name << " is no longer an app component";
}

}  // namespace
