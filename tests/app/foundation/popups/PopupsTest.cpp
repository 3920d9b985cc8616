/*
 * Opens text popups and fixed popups, then answers, closes or destroys them, and checks what the
 * waiting caller gets, which changes are announced and which panel sounds play. Showing a popup
 * hands back an unfinished task, which an answer, a close or the popup's destruction completes.
 * Most tests share a fixture whose caller component awaits the popup in its own coroutine, while a
 * journal records property changes and a sink records clips. The last test builds its own scenes,
 * because there the caller has to be unloaded together with the popup.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/foundation/audio/AudioSFXManager.h"
#include "app/foundation/popups/BindableFixedPopupManager.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/values/PropertyTable.h"

using Lumard::Binding::IBindingNotify;
using Lumard::Binding::PropertyChangedExtendedEventArgs;
using quor::BindableFixedPopupManager;
using quor::BindablePopupManager;
using Names = std::vector<std::string>;

namespace popup_tests {

// A component that awaits a popup from one of its own member coroutines, as the screens do, and
// notes what it saw when it resumed.
class Asker : public engine::Component {
 public:
  // Empty until the popup has answered, so that a caller still waiting can be told from one that
  // got a cancel, which is false.
  std::optional<bool> answer;
  bool resumedFixed = false;
  bool popupClosedWhenResumed = false;

  // Shows the keys "<tag>.header", "<tag>.title" and so on.
  engine::Task<void> Ask(engine::Ref<BindablePopupManager> popup, std::string tag) {
    engine::Task<bool> shown =
        popup->ShowPopupAsync(tag + ".header", tag + ".title", tag + ".message", tag + ".ok", tag + ".no");
    answer = co_await shown;
    // The reference is tested before the call because the popup may have been destroyed by the
    // time the coroutine resumes; a destroyed popup counts as closed.
    popupClosedWhenResumed = !popup || !popup->IsShowing();
  }
  engine::Task<void> AskFixed(engine::Ref<BindableFixedPopupManager> popup) {
    co_await popup->ShowPopupAsync();
    resumedFixed = true;
    popupClosedWhenResumed = !popup || !popup->IsShowing();
  }
};

// A fixed popup whose close is refused until the user ticked a box, as the welcome popup's is, and
// whose show operation notes that it ran.
class GuardedFixedPopup : public BindableFixedPopupManager {
 public:
  bool ticked = false;
  // Counts calls, not openings: a call ignored because the popup is already open is counted too.
  int shows = 0;
  engine::Task<void> ShowPopupAsync() override {
    ++shows;
    return BindableFixedPopupManager::ShowPopupAsync();
  }
  void ClosePopup() override {
    if (ticked) BindableFixedPopupManager::ClosePopup();
  }
};

// A text popup with a line of its own, opened the way a subclass opens it.
class ScorePopup : public BindablePopupManager {
 public:
  std::string score;
  engine::Task<bool> ShowScoreAsync(std::string header, std::string newScore) {
    // Refuses before any line is set, or the popup already on screen would change its text. With a
    // score of 12 showing, a call with 0 yields false and leaves 12 in place.
    if (IsPopupOpen()) return engine::Task<bool>::FromResult(false);
    {
      // Held while the lines are set, since a listener told of the new header may call back into
      // the popup. The braces end the scope before the popup is opened below.
      OpeningScope opening(*this);
      Header(header);
      score = newScore;
    }
    return OpenAndAwaitAnswer();
  }
};

// Notes each notification as "Name" for texts and "Name=true|false" for flags.
struct Journal {
  // Kept in order of arrival, so comparing the whole list also checks the order of the
  // notifications.
  Names entries;
  void Changed(IBindingNotify*, const PropertyChangedExtendedEventArgs& e) {
    if (auto flag = e.NewValue.TryAs<bool>())
      entries.push_back(e.PropertyName + (*flag ? "=true" : "=false"));
    else
      entries.push_back(e.PropertyName);
  }
};

}  // namespace popup_tests

using namespace popup_tests;

namespace {

// Scene 0 holds the interface-sound manager with short panel clips, a text popup, a fixed popup and
// a caller kept across loads; scene 1 is empty. Frames are a quarter second, longer than every
// clip, so each panel sound of a popup answered a frame after it opened passes the manager's window.
class Popups : public ::testing::Test {
 protected:
  Popups() : player(0.25) {
    sink = &engine::RecordingAudioSink::Install();
    engine::SceneList scenes;
    scenes.Add("popups", [this](const engine::Scene&) {
      auto& sfx = engine::CreateObject("sfx");
      // The speaker must not start by itself, so that the recorded clips come from the popups
      // alone.
      auto& speaker = sfx.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.PlayOnAwake(false); });
      sfx.AddComponent<quor::AudioSFXManager>([&](quor::AudioSFXManager& m) {
        m.fields.panelIn = engine::AudioClip::Make("panelIn", 0.1);
        m.fields.panelOut = engine::AudioClip::Make("panelOut", 0.1);
        m.fields.audioSource = &speaker;
      });
      popup = &engine::CreateObject("popup").AddComponent<BindablePopupManager>();
      fixed = &engine::CreateObject("fixed").AddComponent<GuardedFixedPopup>();
      auto& callerObject = engine::CreateObject("caller");
      asker = &callerObject.AddComponent<Asker>();
      // The caller has to survive the load of scene 1, so a test can still read what it noted
      // after the popups are gone.
      engine::MarkPersistent(callerObject);
    });
    scenes.Add("empty", [](const engine::Scene&) {});
    player.Boot(std::move(scenes));
    // Possible only after the boot, because the scene builder above is what fills in the two
    // pointers. Both popups write to the one journal.
    popup->PropertyChanged.Add(&journal, &Journal::Changed);
    fixed->PropertyChanged.Add(&journal, &Journal::Changed);
  }

  engine::TestPlayer player;
  engine::RecordingAudioSink* sink = nullptr;
  // This pointer and the next are valid only until the object is destroyed or scene 0 is unloaded;
  // tests that do either leave them alone afterwards.
  BindablePopupManager* popup = nullptr;
  GuardedFixedPopup* fixed = nullptr;
  Asker* asker = nullptr;
  Journal journal;
};

TEST_F(Popups, AnAnswerIsWhatTheAwaitingCallerGetsAfterTheCloseIsAnnouncedAndSounded) {
  for (bool confirmed : {true, false}) {
    SCOPED_TRACE(confirmed ? "confirm" : "cancel");
    journal.entries.clear();
    sink->Clear();
    asker->answer.reset();
    engine::Task<void> asking = asker->Ask(popup, confirmed ? "confirm" : "cancel");
    // The coroutine runs as far as its await inside the call, so everything is recorded before a
    // frame passes. The texts come before IsShowing, so a view that reacts to the flag finds them
    // already set.
    EXPECT_EQ(journal.entries, (Names{"Header", "Title", "Message", "Confirm", "Cancel", "IsShowing=true"}));
    EXPECT_EQ(sink->ClipNames(), Names{"panelIn"});
    // The view reads the keys by name, as its bound labels do.
    auto header = BindablePopupManager::StaticProperties().TryGet(*popup, "Header");
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->As<std::string>(), confirmed ? "confirm.header" : "cancel.header");

    // Two frames show that no answer comes by itself, and they take the close out of the sound
    // window so that panelOut is heard.
    player.Step(2);
    EXPECT_FALSE(asking.IsCompleted());
    EXPECT_TRUE(popup->IsPopupOpen());

    popup->SetResult(confirmed);
    ASSERT_TRUE(player.StepUntil([&] { return asking.IsCompleted(); }, 10));
    EXPECT_EQ(asker->answer, confirmed);
    EXPECT_TRUE(asker->popupClosedWhenResumed);
    EXPECT_EQ(journal.entries.back(), "IsShowing=false");
    EXPECT_EQ(sink->ClipNames(), (Names{"panelIn", "panelOut"}));
    // The keys stay until the next popup.
    EXPECT_EQ(popup->Title(), confirmed ? "confirm.title" : "cancel.title");
    EXPECT_FALSE(popup->IsPopupOpen());
    // Puts a frame between this closing sound and the next round's opening, which would otherwise
    // fall within the window.
    player.Step();
  }
}

TEST_F(Popups, ASecondCallWhileOneIsOpenYieldsFalseAtOnceAndLeavesTheFirstUntouched) {
  // The message is left empty so that a text leaking in from the refused call would be noticed
  // below.
  engine::Task<bool> first = popup->ShowPopupAsync("first.header", "first.title", "", "ok", "");
  journal.entries.clear();
  sink->Clear();
  player.Step();

  engine::Task<bool> second = popup->ShowPopupAsync("second.header", "second.title", "second.message", "yes", "no");
  ASSERT_TRUE(second.IsCompleted());
  // To its caller a refused request looks the same as a cancel.
  EXPECT_FALSE(second.Result());
  EXPECT_TRUE(journal.entries.empty());
  EXPECT_TRUE(sink->ClipNames().empty());
  EXPECT_EQ(popup->Header(), "first.header");
  EXPECT_EQ(popup->Message(), "");
  EXPECT_FALSE(first.IsCompleted());

  popup->SetResult(true);
  ASSERT_TRUE(player.StepUntil([&] { return first.IsCompleted(); }, 10));
  EXPECT_TRUE(first.Result());
}

TEST_F(Popups, AnswersWithNoPopupOpenOrAfterTheFirstAnswerAreIgnored) {
  popup->SetResult(true);  // nothing is open yet
  engine::Task<bool> first = popup->ShowPopupAsync("h", "t", "m", "ok", "no");
  EXPECT_FALSE(first.IsCompleted());
  popup->SetResult(false);
  // The first answer has already closed the popup and completed the task, so this one finds
  // nothing open and the result stays false.
  popup->SetResult(true);
  ASSERT_TRUE(first.IsCompleted());
  EXPECT_FALSE(first.Result());

  // The next popup opens afresh and takes its own answer.
  player.Step();
  engine::Task<bool> next = popup->ShowPopupAsync("h", "t", "m", "ok", "no");
  EXPECT_TRUE(popup->IsShowing());
  EXPECT_FALSE(next.IsCompleted());
  popup->SetResult(true);
  ASSERT_TRUE(next.IsCompleted());
  EXPECT_TRUE(next.Result());
}

TEST_F(Popups, ShowingTheSameTextsAgainAnnouncesOnlyIsShowing) {
  engine::Task<bool> first = popup->ShowPopupAsync("h", "t", "m", "ok", "no");
  popup->SetResult(true);
  // The texts outlive the close, so setting equal ones again changes nothing and only the flag is
  // left to announce.
  journal.entries.clear();
  engine::Task<bool> again = popup->ShowPopupAsync("h", "t", "m", "ok", "no");
  EXPECT_EQ(journal.entries, Names{"IsShowing=true"});
  popup->SetResult(false);
  EXPECT_EQ(journal.entries, (Names{"IsShowing=true", "IsShowing=false"}));
}

TEST_F(Popups, ListenersDuringTheOpeningCanNeitherAnswerNorTakeOverThePopup) {
  // A listener that answers as soon as the popup shows, and one that asks for a popup of its own
  // while the texts are being announced: neither may leave the first caller without its answer.
  std::optional<engine::Task<bool>> nested;
  auto connection = popup->PropertyChanged.Connect([&](IBindingNotify*, const PropertyChangedExtendedEventArgs& e) {
    // This answer arrives while the popup is still opening and must be dropped, as the caller does
    // not have its task yet.
    if (e.PropertyName == "IsShowing" && e.NewValue.As<bool>()) popup->SetResult(true);
    // Title is announced before IsShowing, yet the popup must already count as taken, or the
    // nested texts would replace the outer ones. Testing nested keeps later Title changes from
    // asking again.
    if (e.PropertyName == "Title" && !nested) nested = popup->ShowPopupAsync("nested", "nested", "nested", "", "");
  });
  engine::Task<bool> first = popup->ShowPopupAsync("outer.header", "outer.title", "outer.message", "ok", "no");
  ASSERT_TRUE(nested.has_value());
  ASSERT_TRUE(nested->IsCompleted());
  EXPECT_FALSE(nested->Result());
  EXPECT_EQ(popup->Header(), "outer.header");
  EXPECT_EQ(popup->Message(), "outer.message");
  EXPECT_FALSE(first.IsCompleted());
  EXPECT_TRUE(popup->IsShowing());

  connection.Disconnect();
  // The opposite of the listener's answer, so a true that had been kept from the opening would
  // show in the result.
  popup->SetResult(false);
  ASSERT_TRUE(player.StepUntil([&] { return first.IsCompleted(); }, 10));
  EXPECT_FALSE(first.Result());
}

TEST_F(Popups, ASubclassThatSetsItsOwnLinesOpensAndClosesLikeTheBase) {
  auto& scored = engine::CreateObject("scored").AddComponent<ScorePopup>();
  sink->Clear();
  engine::Task<bool> shown = scored.ShowScoreAsync("result", "12");
  EXPECT_TRUE(scored.IsShowing());
  EXPECT_EQ(sink->ClipNames(), Names{"panelIn"});
  // Must be turned away by the subclass's own check, before its score line is touched.
  engine::Task<bool> refused = scored.ShowScoreAsync("other", "0");
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_FALSE(refused.Result());
  EXPECT_EQ(scored.score, "12");
  // Leaves the sound window of the opening, so the close below is heard.
  player.Step();
  scored.SetResult(true);
  ASSERT_TRUE(player.StepUntil([&] { return shown.IsCompleted(); }, 10));
  EXPECT_TRUE(shown.Result());
  EXPECT_FALSE(scored.IsShowing());
  EXPECT_EQ(sink->ClipNames(), (Names{"panelIn", "panelOut"}));
}

TEST_F(Popups, ACallerThatOpensTheNextPopupOnResumingGetsAFreshOne) {
  // The continuation runs inside SetResult and replaces the answer being completed.
  engine::Task<void> asking = asker->Ask(popup, "first");
  popup->SetResult(true);
  ASSERT_TRUE(asking.IsCompleted());
  // The same popup has just completed with true; this request must wait for an answer of its own,
  // which the false at the end confirms.
  engine::Task<void> again = asker->Ask(popup, "second");
  EXPECT_TRUE(popup->IsPopupOpen());
  EXPECT_EQ(popup->Header(), "second.header");
  popup->SetResult(false);
  ASSERT_TRUE(player.StepUntil([&] { return again.IsCompleted(); }, 10));
  EXPECT_EQ(asker->answer, false);
}

TEST_F(Popups, DestroyingAnOpenPopupResumesItsCallerWithACancel) {
  engine::Task<void> asking = asker->Ask(popup, "header");
  player.Step();
  // Drops the opening sound, so that the empty list below speaks for the destruction alone.
  sink->Clear();
  engine::Destroy(popup->GetSceneObject());
  ASSERT_TRUE(player.StepUntil([&] { return asking.IsCompleted(); }, 10));
  // The caller lives on a different object, so it runs to its end with false as the answer instead
  // of being cancelled.
  EXPECT_TRUE(asking.IsCompletedSuccessfully());
  EXPECT_EQ(asker->answer, false);
  // Nothing is shown any more, so nothing sounds for it.
  EXPECT_TRUE(sink->ClipNames().empty());
}

TEST_F(Popups, UnloadingTheSceneOfOpenPopupsResumesTheirCallers) {
  engine::Task<void> asking = asker->Ask(popup, "header");
  // A fixed popup gives no answer, so its caller only notes that it resumed.
  engine::Task<void> waiting = asker->AskFixed(fixed);
  engine::SceneManager::LoadScene(1);
  ASSERT_TRUE(player.StepUntil([&] { return asking.IsCompleted() && waiting.IsCompleted(); }, 10));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(asker->answer, false);
  EXPECT_TRUE(asker->resumedFixed);
}

TEST_F(Popups, APopupWorksTheSameWithNoSoundManagerInTheScene) {
  engine::Destroy(quor::AudioSFXManager::Instance()->GetSceneObject());
  // Gives the destruction a frame to take effect before the popup needs the sound manager.
  player.Step();
  sink->Clear();
  engine::Task<bool> shown = popup->ShowPopupAsync("h", "t", "m", "ok", "no");
  EXPECT_TRUE(popup->IsShowing());
  popup->SetResult(true);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_TRUE(sink->ClipNames().empty());
}

TEST_F(Popups, AFixedPopupShownByItsControlClosesWithTheTwoPanelSounds) {
  // Without the tick the subclass would refuse the close, and the caller would go on waiting.
  fixed->ticked = true;
  engine::Task<void> waiting = asker->AskFixed(fixed);
  player.Step();
  fixed->ShowPopup();  // goes through the subclass, and is ignored while open
  // One call came from the caller's coroutine and one from ShowPopup, though the popup opened
  // once.
  EXPECT_EQ(fixed->shows, 2);
  EXPECT_EQ(journal.entries, Names{"IsShowing=true"});
  EXPECT_EQ(sink->ClipNames(), Names{"panelIn"});

  fixed->ClosePopup();
  ASSERT_TRUE(player.StepUntil([&] { return waiting.IsCompleted(); }, 10));
  EXPECT_TRUE(asker->resumedFixed);
  EXPECT_TRUE(asker->popupClosedWhenResumed);
  EXPECT_EQ(journal.entries, (Names{"IsShowing=true", "IsShowing=false"}));
  EXPECT_EQ(sink->ClipNames(), (Names{"panelIn", "panelOut"}));

  fixed->ClosePopup();  // none is open: ignored
  // Moves past the window of panelOut, so the reopening is heard; the close after it follows in
  // the same frame and stays silent.
  player.Step();
  fixed->ShowPopup();
  EXPECT_TRUE(fixed->IsShowing());
  fixed->ClosePopup();
  EXPECT_FALSE(fixed->IsShowing());
  EXPECT_EQ(sink->ClipNames(), (Names{"panelIn", "panelOut", "panelIn"}));  // the close came in the window
}

TEST_F(Popups, AFixedPopupWhoseCloseIsRefusedStillLetsItsCallerGoWhenDestroyed) {
  engine::Task<void> waiting = asker->AskFixed(fixed);
  fixed->ClosePopup();  // refused: not ticked
  player.Step(2);
  EXPECT_FALSE(waiting.IsCompleted());
  // The release cannot depend on ClosePopup, because the subclass still refuses it while ticked is
  // false.
  engine::Destroy(fixed->GetSceneObject());
  ASSERT_TRUE(player.StepUntil([&] { return waiting.IsCompleted(); }, 10));
  EXPECT_TRUE(asker->resumedFixed);
}

}  // namespace

// The order of creation may decide which of the two objects is torn down first, so both orders are
// run, each with its own player.
TEST(PopupsInOneScene, UnloadingTheSceneEndsACallerOfTheSameSceneAsCancelledWhicheverWasCreatedFirst) {
  for (bool callerFirst : {true, false}) {
    SCOPED_TRACE(callerFirst ? "caller created first" : "popup created first");
    engine::TestPlayer player(0.25);
    BindablePopupManager* popup = nullptr;
    Asker* asker = nullptr;
    engine::SceneList scenes;
    scenes.Add("page", [&](const engine::Scene&) {
      // The builder runs during the boot and fills in the outer pointers, which are therefore
      // usable only after it.
      if (callerFirst) asker = &engine::CreateObject("caller").AddComponent<Asker>();
      popup = &engine::CreateObject("popup").AddComponent<BindablePopupManager>();
      if (!callerFirst) asker = &engine::CreateObject("caller").AddComponent<Asker>();
    });
    scenes.Add("empty", [](const engine::Scene&) {});
    player.Boot(std::move(scenes));
    engine::Task<void> asking = asker->Ask(popup, "header");
    engine::SceneManager::LoadScene(1);
    ASSERT_TRUE(player.StepUntil([&] { return asking.IsCompleted(); }, 10));
    // Unlike the persistent caller of the fixture, which resumes with false, this one is unloaded
    // as well, so its task has to end as cancelled.
    EXPECT_TRUE(asking.IsCanceled()) << "the caller went with its scene and never resumed on its cancel path";
  }
}
