/*
 * Plays interface sounds through an AudioSFXManager and checks the clip names, volumes and start
 * times that a recording sink collected. Requests reach the manager directly, from taps on
 * simulated buttons, or from a binding trigger that watches a score. The rule behind many checks
 * is a window: an accepted sound other than a click sets nextLongAudioTime to its start plus its
 * length, and until then further sounds of that sort are dropped, while clicks still play. The
 * fixtures build on one another, and time moves only when a test steps frames.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../binding/BindingFixtures.h"
#include "app/foundation/audio/AddButtonClickSFXOnAllButtons.h"
#include "app/foundation/audio/AudioSFXManager.h"
#include "app/foundation/audio/ButtonClickSFX.h"
#include "app/foundation/audio/PlayAudioOnTrigger.h"
#include "app/foundation/binding/BindingTrigger.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SimulatedPointer.h"
#include "support/LogWatcher.h"

using quor::AudioSFXManager;
using SFX = quor::AudioSFXManager::SFXType;
using Names = std::vector<std::string>;

namespace {

// A scene with the interface-sound manager on its own speaker; frames are a quarter second long,
// so game times land exactly on the instants the tests name.
class InterfaceSounds : public ::testing::Test {
 protected:
  explicit InterfaceSounds(double frameSeconds = 0.25) : player(frameSeconds) {
    sink = &engine::RecordingAudioSink::Install();
    auto& object = engine::CreateObject("sfx");
    auto& speaker = object.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.PlayOnAwake(false); });
    manager = &object.AddComponent<AudioSFXManager>([&](AudioSFXManager& m) {
      // Apart from the click, which opens no window, the lengths are multiples of the
      // quarter-second frame, so each window ends exactly on a frame.
      m.fields.buttonClick = engine::AudioClip::Make("click", 0.1);
      m.fields.panelIn = engine::AudioClip::Make("panelIn", 0.5);
      m.fields.panelOut = engine::AudioClip::Make("panelOut", 0.75);
      m.fields.swoosh = engine::AudioClip::Make("swoosh", 0.25);
      m.fields.littleSwoosh = engine::AudioClip::Make("littleSwoosh", 0.25);
      m.fields.panelIn2 = engine::AudioClip::Make("panelIn2", 0.5);
      m.fields.panelOut2 = engine::AudioClip::Make("panelOut2", 0.5);
      m.fields.audioSource = &speaker;
    });
  }

  // Steps frames until the game time is `seconds` (a multiple of the frame length).
  void StepTo(double seconds) {
    while (engine::Time::TimeSinceStart() < seconds - 1e-9) player.Step();
    // The loop's margin of 1e-9 keeps a rounding error from adding a frame. This check fails when
    // the target is not on a frame, as 10.3 would stop at 10.5, or has already passed; a failed
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_DOUBLE_EQ(engine::Time::TimeSinceStart(), seconds);
  }

  // Declared first, so it is built before the other members and destroyed after them.
  engine::TestPlayer player;
  testing_support::LogWatcher log;
  engine::RecordingAudioSink* sink = nullptr;
  AudioSFXManager* manager = nullptr;
};

TEST_F(InterfaceSounds, EveryKindPlaysItsOwnClipOnceAtFullVolumeOnTheManagersSource) {
  struct Kind {
    SFX type;
    const char* clip;
  };
  const Kind kinds[] = {{SFX::ButtonClick, "click"},  {SFX::PanelIn, "panelIn"},           {SFX::PanelOut, "panelOut"},
                        {SFX::Swoosh, "swoosh"},      {SFX::LittleSwoosh, "littleSwoosh"}, {SFX::PanelIn2, "panelIn2"},
                        {SFX::PanelOut2, "panelOut2"}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.clip);
    // The longest clip lasts 0.75 s, so a full second lets the window of the previous kind run
    // out; otherwise the next kind would be dropped.
    StepTo(engine::Time::TimeSinceStart() + 1);  // past every window
    sink->Clear();
    manager->PlayClip(k.type);
    ASSERT_EQ(sink->ClipNames(), Names{k.clip});
    const auto& voice = sink->Played()[0].voice;
    EXPECT_EQ(voice.sourceName, "sfx");
    EXPECT_TRUE(voice.oneShot);
    EXPECT_FLOAT_EQ(voice.volume, 1);
  }
}

TEST_F(InterfaceSounds, NoneKindsOutsideTheListAndKindsWithoutAClipAreSilent) {
  // Removing one clip makes a valid kind take the silent path too, next to None and two values
  // cast from outside the list.
  manager->fields.swoosh.reset();
  for (SFX type : {SFX::None, static_cast<SFX>(8), static_cast<SFX>(-1), SFX::Swoosh}) manager->PlayClip(type);
  EXPECT_TRUE(sink->Played().empty());
  EXPECT_EQ(manager->GetClip(SFX::None), nullptr);
  EXPECT_DOUBLE_EQ(manager->nextLongAudioTime(), 0) << "a silent request opens no window";
  EXPECT_EQ(manager->GetClip(SFX::PanelOut2), manager->fields.panelOut2);
}

TEST_F(InterfaceSounds, ALongSoundWhileAnotherPlaysIsDroppedAndDoesNotExtendTheWindow) {
  StepTo(10);
  manager->PlayClip(SFX::PanelIn);  // 0.5 s: the window runs to 10.5
  EXPECT_DOUBLE_EQ(manager->nextLongAudioTime(), 10.5);
  StepTo(10.25);
  manager->PlayClip(SFX::PanelOut);  // dropped
  manager->PlayClip(SFX::Swoosh);    // dropped: every long kind shares the window
  EXPECT_DOUBLE_EQ(manager->nextLongAudioTime(), 10.5);
  StepTo(10.5);  // the panel-in has just ended
  // A request at exactly 10.5 is accepted, so the end of the window is no longer part of it.
  manager->PlayClip(SFX::LittleSwoosh);
  EXPECT_DOUBLE_EQ(manager->nextLongAudioTime(), 10.75);
  StepTo(10.75);
  manager->PlayClip(SFX::PanelOut);  // 0.75 s: the window moves to its own length
  EXPECT_DOUBLE_EQ(manager->nextLongAudioTime(), 11.5);
  EXPECT_EQ(sink->ClipNames(), (Names{"panelIn", "littleSwoosh", "panelOut"}));
  std::vector<double> starts;
  for (const auto& e : sink->Played()) starts.push_back(e.voice.startTime);
  EXPECT_EQ(starts, (std::vector<double>{10, 10.5, 10.75}));
}

TEST_F(InterfaceSounds, ClicksAlwaysPlayAndLeaveTheWindowAlone) {
  StepTo(10);
  manager->PlayClip(SFX::ButtonClick);
  manager->PlayClip(SFX::ButtonClick);  // two in one frame, both heard
  EXPECT_DOUBLE_EQ(manager->nextLongAudioTime(), 0);
  manager->PlayClip(SFX::PanelIn);
  StepTo(10.25);
  manager->PlayClip(SFX::ButtonClick);  // inside the panel-in
  EXPECT_DOUBLE_EQ(manager->nextLongAudioTime(), 10.5);
  manager->PlayClip(SFX::Swoosh);
  EXPECT_EQ(sink->ClipNames(), (Names{"click", "click", "panelIn", "click"}));
}

TEST_F(InterfaceSounds, AManagerWithoutASourceStaysSilentWarnsOnceAndOpensNoWindow) {
  manager->fields.audioSource = nullptr;
  manager->PlayClip(SFX::PanelIn);
  manager->PlayClip(SFX::ButtonClick);
  EXPECT_TRUE(sink->Played().empty());
  EXPECT_DOUBLE_EQ(manager->nextLongAudioTime(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasWarning("AudioSFXManager on 'sfx' has no audio source"));
}

TEST_F(InterfaceSounds, ASecondManagerInTheSceneRemovesItselfAndTheFirstKeepsPlaying) {
  auto& second = engine::CreateObject("second sfx");
  second.AddComponent<AudioSFXManager>();
  // No frame has been stepped: the duplicate goes while it is being added and takes its whole
  // object with it.
  EXPECT_FALSE(second.IsAlive());
  EXPECT_EQ(AudioSFXManager::Instance(), manager);
}

// A canvas over the whole (default simulated) screen with a pointer and an event system, and buttons
// of 200 x 200 px, each with a graphic to take the taps.
class ButtonSounds : public InterfaceSounds {
 protected:
  ButtonSounds() {
    pointer = &engine::SimulatedPointer::Install();
    engine::CreateObject("events").AddComponent<engine::EventSystem>();
    auto& canvasObject = engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.AddComponent<engine::GraphicRaycaster>();
    canvas = &canvasObject.GetTransform();
  }

  // Adds a button to the canvas, `x` pixels from its centre. The tests use -300, 0 and 300, so
  // with a width of 200 the buttons cover -400 to -200, -100 to 100 and 200 to 400, and a tap
  // reaches one of them only.
  engine::SceneObject& MakeButton(const std::string& name, float x) {
    auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name, canvas);
    auto& rect = *o.GetRectTransform();
    rect.SizeDelta({200, 200});
    rect.AnchoredPosition({x, 0});
    o.AddComponent<engine::Graphic>();
    o.AddComponent<engine::Button>();
    return o;
  }

  // Taps the centre of a button placed at `x` and steps until the pointer is done.
  void Tap(float x) {
    pointer->Press(
        {static_cast<float>(engine::Screen::Width()) * 0.5f + x, static_cast<float>(engine::Screen::Height()) * 0.5f});
    pointer->Release();
    // The press and release are worked off while frames are stepped; the wait gives up after 20
    // frames and fails.
    ASSERT_TRUE(player.StepUntil([&] { return pointer->Pending() == 0; }, 20));
  }

  engine::SimulatedPointer* pointer = nullptr;
  engine::Transform* canvas = nullptr;
};

TEST_F(ButtonSounds, EveryButtonOfTheSceneClicksOnceAddedAtStartUpInactiveOnesWhenTheyFirstShow) {
  auto& visible = MakeButton("visible", -300);
  auto& hidden = MakeButton("hidden", 300);
  auto& ready = MakeButton("ready", 0);
  ready.AddComponent<quor::ButtonClickSFX>();
  // Hidden before the adding component exists, so that component has to find inactive buttons as
  // well.
  hidden.SetActive(false);
  engine::CreateObject("clicks").AddComponent<quor::AddButtonClickSFXOnAllButtons>();
  player.Step(2);
  EXPECT_EQ(ready.GetComponents<quor::ButtonClickSFX>().size(), 1u) << "no second click component";
  ASSERT_NE(hidden.GetComponent<quor::ButtonClickSFX>(), nullptr);

  Tap(-300);
  Tap(0);
  EXPECT_EQ(sink->ClipNames(), (Names{"click", "click"})) << "one click per tap, not two for 'ready'";
  hidden.SetActive(true);
  // The click component of a button that was inactive from the start needs a frame to start up
  // before the tap.
  player.Step();
  Tap(300);
  EXPECT_EQ(sink->ClipNames(), (Names{"click", "click", "click"}));
  (void)visible;
}

TEST_F(ButtonSounds, AClickComponentGoneOrAManagerGoneMeansNoSoundAndNoFault) {
  auto& button = MakeButton("button", 0);
  auto& sfx = button.AddComponent<quor::ButtonClickSFX>();
  player.Step();
  engine::Destroy(sfx);
  Tap(0);
  EXPECT_TRUE(sink->Played().empty());
  button.AddComponent<quor::ButtonClickSFX>();
  player.Step();
  // The other way round: the click component stays and finds no manager when the button is tapped.
  engine::Destroy(manager->GetSceneObject());
  Tap(0);
  EXPECT_TRUE(sink->Played().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

class TriggerSounds : public InterfaceSounds {
 protected:
  explicit TriggerSounds(double frameSeconds = 0.25) : InterfaceSounds(frameSeconds) {}

  // A sound component listening to "the score is above 10" on a fresh manager of the fixtures.
  quor::PlayAudioOnTrigger& Listen(float quietSeconds, bool retrigger = false) {
    using namespace Lumard::Binding::Data;
    // Each call creates another object, so two listeners on the same score run side by side. The
    // condition compares the score with the text 10: 20 reports true and 5 reports false.
    auto& component =
        engine::CreateObject("chime").AddComponent<quor::PlayAudioOnTrigger>([&](quor::PlayAudioOnTrigger& p) {
          p.fields.bindingTrigger = MultiBindingTrigger(
              {BindingTrigger(BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(score), "Score"), "10",
                              BindingTrigger::CompareType::GreaterThan)});
          p.fields.trueSfx = SFX::PanelIn;
          p.fields.falseSfx = SFX::ButtonClick;
          p.fields.retrigger = retrigger;
          p.fields.canPlayAudioAfterTime = quietSeconds;
        });
    return component;
  }

  // This runs after the base constructor, so the player already exists when the score object is
  // created.
  binding_fixtures::Manager* score = &engine::CreateObject("score").AddComponent<binding_fixtures::Manager>();
};

TEST_F(TriggerSounds, TheQuietPeriodSilencesReportsAtStartUpAndLaterOnesPlay) {
  StepTo(2);
  score->Score(20);
  Listen(1);
  player.Step();  // start-up at 2.25: the condition reports true, inside the quiet period
  EXPECT_TRUE(sink->Played().empty());
  StepTo(3);
  score->Score(5);  // 0.75 s after start-up: still quiet
  EXPECT_TRUE(sink->Played().empty());
  StepTo(3.25);  // exactly one second after start-up
  // The score was 5, so 50 turns the condition true and 0 turns it false again. The click is heard
  // in the same frame because the window opened by the panel-in does not hold clicks back.
  score->Score(50);
  score->Score(0);
  EXPECT_EQ(sink->ClipNames(), (Names{"panelIn", "click"}));
}

TEST_F(TriggerSounds, WithoutAQuietPeriodTheFirstReportPlaysAndRetriggerRepeatsTrueReports) {
  score->Score(20);
  Listen(0);
  auto& repeating = Listen(0, true);
  // A click instead of the panel-in: two panel-ins in one frame would share the window, and the
  // second would be dropped.
  repeating.fields.trueSfx = SFX::ButtonClick;
  player.Step();
  EXPECT_EQ(sink->ClipNames(), (Names{"panelIn", "click"}));
  score->Score(30);  // still true: only the re-triggering one reports again
  EXPECT_EQ(sink->ClipNames(), (Names{"panelIn", "click", "click"}));
}

TEST_F(TriggerSounds, ADestroyedComponentUnbindsAndPlaysNoMore) {
  auto& chime = Listen(0);
  player.Step();
  // Drops whatever the start-up report played, so that a sound found later can only come from the
  // destroyed listener.
  sink->Clear();
  engine::Destroy(chime.GetSceneObject());
  score->Score(20);
  EXPECT_TRUE(sink->Played().empty());
}

// Frames of 0.1 s, a length that binary fractions cannot hold: game time is a sum of rounded
// steps, so an instant one second after another is reached a hair early or late.
class TenthSecondFrames : public TriggerSounds {
 protected:
  TenthSecondFrames() : TriggerSounds(0.1) {}
};

TEST_F(TenthSecondFrames, ALongSoundAskedForWhenThePreviousOneEndsAlwaysPlays) {
  manager->fields.panelIn = engine::AudioClip::Make("panelIn", 1.0);
  std::vector<int64_t> dropped;
  // Thirty rounds start at thirty different sums of rounded steps, so the result does not rest on
  // one lucky rounding.
  for (int i = 0; i < 30; ++i) {
    const size_t before = sink->Played().size();
    manager->PlayClip(SFX::PanelIn);
    if (sink->Played().size() == before) dropped.push_back(engine::Time::FrameCount());
    player.Step(10);  // one second: the previous sound has just ended
  }
  EXPECT_TRUE(dropped.empty()) << "dropped in frames " << ::testing::PrintToString(dropped);
  manager->PlayClip(SFX::PanelIn);
  const size_t played = sink->Played().size();
  // Nine frames leave a full frame of the window open. Any allowance for rounding therefore has to
  // stay below 0.1 s.
  player.Step(9);
  manager->PlayClip(SFX::PanelIn);
  EXPECT_EQ(sink->Played().size(), played) << "0.9 s after a sound of 1 s, the next is still dropped";
}

TEST_F(TenthSecondFrames, AReportOneSecondAfterStartUpPlaysWhateverFrameTheStartUpCameIn) {
  std::vector<int64_t> silenced;
  for (int i = 0; i < 60; ++i) {
    // The round before left the score at 0; it has to be above 10 again so that Score(0) below
    // changes the condition.
    score->Score(20);
    auto& chime = Listen(1);
    player.Step();  // start-up: the condition reports true inside the quiet period
    const int64_t startUp = engine::Time::FrameCount();
    player.Step(10);
    const size_t before = sink->Played().size();
    // The false report plays a click, which no window can drop, so a missing sound points to the
    // quiet period alone.
    score->Score(0);
    if (sink->Played().size() == before) silenced.push_back(startUp);
    // A listener left over from an earlier round would play too and hide a silenced one.
    engine::Destroy(chime.GetSceneObject());
  }
  EXPECT_TRUE(silenced.empty()) << "silenced after start-ups in frames " << ::testing::PrintToString(silenced);
}

}  // namespace
