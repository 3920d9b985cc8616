/*
 * Opens the games popup and answers it as a calling game would: ShowPopupAsync fills the lines and
 * returns a task, SetResult gives the answer, and the task completes with it within a few frames.
 * The fixture records the names of changed properties and the clips played, so tests can check
 * what was announced and heard as well as what is shown. Only one popup can be open at a time, so
 * a test must answer one and wait for its task before showing the next. The last test stands apart
 * from the fixture and follows one value through a bound, formatted label.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/audio/AudioSFXManager.h"
#include "app/foundation/binding/BindingContextBase.h"
#include "app/games/BindableGamesPopupManager.h"
#include "app/games/CustomBoundStyledText.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/text/CultureInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

using Lumard::Binding::IBindingNotify;
using Lumard::Binding::PropertyChangedExtendedEventArgs;
using quor::BindableGamesPopupManager;
using quor::GameIndex;
using Names = std::vector<std::string>;

namespace {

// A games popup with its two pictures, the interface sounds with short panel clips, and frames of a
// quarter second (longer than every clip, so each panel sound passes the manager's window).
class GamesPopup : public ::testing::Test {
 protected:
  GamesPopup() : player(0.25) {
    sink = &engine::RecordingAudioSink::Install();
    auto& sfx = engine::CreateObject("sfx");
    auto& speaker = sfx.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.PlayOnAwake(false); });
    sfx.AddComponent<quor::AudioSFXManager>([&](quor::AudioSFXManager& m) {
      m.fields.panelIn = engine::AudioClip::Make("panelIn", 0.1);
      m.fields.panelOut = engine::AudioClip::Make("panelOut", 0.1);
      m.fields.audioSource = &speaker;
    });
    // Both pictures are the same plain white, so tests tell them apart by comparing the sprite
    // pointers, not by their look.
    result = engine::Sprite::FromTexture(engine::Texture::Filled(2, 2, engine::Color::White()), {}, "result");
    pause = engine::Sprite::FromTexture(engine::Texture::Filled(2, 2, engine::Color::White()), {}, "pause");
    popup = &engine::CreateObject("popup").AddComponent<BindableGamesPopupManager>([&](BindableGamesPopupManager& p) {
      p.fields.matchResultImage = result;
      p.fields.matchPauseImage = pause;
    });
    player.Step();
    // Connected after the first frame, so whatever the popup announces while starting up is not
    // recorded.
    connection = popup->PropertyChanged.Connect(
        [this](IBindingNotify*, const PropertyChangedExtendedEventArgs& e) { announced.push_back(e.PropertyName); });
  }

  // The tag goes into seven of the lines, so a swapped argument shows up as a wrong suffix. The
  // score and best score are fixed and do not change between calls with different tags.
  engine::Task<bool> Show(GameIndex index, const std::string& tag) {
    return popup->ShowPopupAsync(index, tag + ".header", tag + ".title", tag + ".message", "12", tag + ".bottom",
                                 "<b>40</b>", tag + ".ok", tag + ".no");
  }

  engine::TestPlayer player;
  engine::RecordingAudioSink* sink = nullptr;
  std::shared_ptr<engine::Sprite> result;
  std::shared_ptr<engine::Sprite> pause;
  BindableGamesPopupManager* popup = nullptr;
  Names announced;
  // Declared last and so destroyed first: the handler writes to announced through the fixture and
  // must not outlive it.
  engine::ScopedConnection connection;
};

TEST_F(GamesPopup, TheNineArgumentsFillTheLinesAndTheAnswerIsWhatTheCallerAwaits) {
  // The second round reuses the same popup, which shows that it opens again after closing and that
  // a refusal comes through as well as a confirmation.
  for (bool confirmed : {true, false}) {
    announced.clear();
    sink->Clear();
    engine::Task<bool> shown = Show(GameIndex::GOLF_SUCCESS, confirmed ? "yes" : "no");
    const std::string tag = confirmed ? "yes" : "no";
    // No frame has run since the call, so the lines, the picture and the opening sound must all be
    // in place when ShowPopupAsync returns.
    EXPECT_EQ(popup->GameIndex(), GameIndex::GOLF_SUCCESS);
    EXPECT_EQ(popup->Header(), tag + ".header");
    EXPECT_EQ(popup->Title(), tag + ".title");
    EXPECT_EQ(popup->Message(), tag + ".message");
    EXPECT_EQ(popup->Score(), "12");
    EXPECT_EQ(popup->BottomMessage(), tag + ".bottom");
    EXPECT_EQ(popup->BestScore(), "<b>40</b>");
    EXPECT_EQ(popup->Confirm(), tag + ".ok");
    EXPECT_EQ(popup->Cancel(), tag + ".no");
    EXPECT_EQ(popup->PopupMiddleImage(), result);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(sink->ClipNames(), Names{"panelIn"});
    // Half a second without an answer: the task must wait for SetResult and not finish on its own.
    player.Step(2);
    EXPECT_FALSE(shown.IsCompleted());
    popup->SetResult(confirmed);
    // Completion may take some frames after the answer; ten frames allow 2.5 s.
    ASSERT_TRUE(player.StepUntil([&] { return shown.IsCompleted(); }, 10));
    EXPECT_EQ(shown.Result(), confirmed);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(sink->ClipNames(), (Names{"panelIn", "panelOut"}));
    // Every line changed in the first round was announced once; the second round repeats some values.
    EXPECT_EQ(announced.back(), "IsShowing");
    EXPECT_EQ(popup->Score(), "12");  // the lines stay after closing
    player.Step();
  }
}

TEST_F(GamesPopup, OnlyThePauseScreenShowsThePausePicture) {
  // Goes through the indices by number, so one placed after GOLF_FAIL would not be covered.
  for (int i = 0; i <= static_cast<int>(GameIndex::GOLF_FAIL); ++i) {
    const auto index = static_cast<GameIndex>(i);
    engine::Task<bool> shown = Show(index, "k");
    EXPECT_EQ(popup->PopupMiddleImage(), index == GameIndex::PAUSE ? pause : result) << i;
    // Each popup is closed before the next index, because a call made while one is open is turned
    // away and would leave the old picture showing.
    popup->SetResult(true);
    ASSERT_TRUE(player.StepUntil([&] { return shown.IsCompleted(); }, 10));
  }
}

TEST_F(GamesPopup, ASecondCallWhileOpenYieldsFalseAndKeepsTheFirstLinesAndASecondAnswerDoesNothing) {
  engine::Task<bool> first = Show(GameIndex::EXIT, "first");
  // Cleared once the first popup is open, so an empty list later means that the second call
  // changed nothing.
  announced.clear();
  engine::Task<bool> second = popup->ShowPopupAsync(GameIndex::PAUSE, "h", "t", "m", "0", "b", "0", "ok", "no");
  // The refused call is complete on return, without a single frame.
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result());
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(popup->GameIndex(), GameIndex::EXIT);
  EXPECT_EQ(popup->Header(), "first.header");
  EXPECT_EQ(popup->PopupMiddleImage(), result);

  popup->SetResult(true);
  // Comes before the first task is seen to complete; if the later answer replaced the earlier one,
  // the result below would be false.
  popup->SetResult(false);
  ASSERT_TRUE(player.StepUntil([&] { return first.IsCompleted(); }, 10));
  EXPECT_TRUE(first.Result());
  popup->SetResult(true);  // nothing open: ignored
  EXPECT_FALSE(popup->IsShowing());
}

// A label bound to a property of a source, with a format text.
class SourceOfValues : public Lumard::Binding::BindableComponentBase {
 public:
  engine::Value Shown() const { return shown_; }
  // The announced name must match the one in Describe and the label's targetProperty, or the
  // binding would miss the change.
  void Shown(const engine::Value& value) { SetProperty(shown_, value, "Shown"); }
  ENGINE_DESCRIBED(SourceOfValues)

 private:
  // A Value can hold a number, a text or nothing, so one source serves all three cases of the
  // test.
  engine::Value shown_;
};

void SourceOfValues::Describe(engine::PropertyTableBuilder<SourceOfValues>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("Shown", &SourceOfValues::Shown);
}

TEST(GameLabel, ANumberShowsThroughTheFormatTextATextAsItIsAndNoneAsNothingWithEmptyOnNull) {
  engine::TestPlayer player;
  // The expected dots are the Italian group separators; under another culture N0 could group the
  // digits differently.
  engine::CultureInfo::SetCurrent(*engine::CultureInfo::Find("it-IT"));
  auto& source = engine::CreateObject("source").AddComponent<SourceOfValues>();
  // Set before the label exists, so the number has to be picked up when the binding starts, not
  // from a change announcement.
  source.Shown(engine::Value::Of(1234567));
  auto& labelObject = engine::CurrentWorld().CreateObject<engine::RectTransform>("label");
  auto& label = labelObject.AddComponent<engine::RichTextLabel>();
  auto make = [&](bool emptyOnNull) -> quor::CustomBoundStyledText& {
    return labelObject.AddComponent<quor::CustomBoundStyledText>([&](quor::CustomBoundStyledText& t) {
      t.fields.formatString = "N0";
      t.binding.emptyOnNull = emptyOnNull;
      t.binding.bindingTarget.targetComponent = &source;
      t.binding.bindingTarget.targetProperty = "Shown";
    });
  };
  make(true);
  player.Step();
  EXPECT_EQ(label.Text(), "1.234.567");
  // From here on no frame is stepped: the label must follow the source within the setter's own
  // call.
  source.Shown(engine::Value::Of(std::string("no pattern")));
  EXPECT_EQ(label.Text(), "no pattern");
  source.Shown(engine::Value());
  EXPECT_EQ(label.Text(), "");
}

}  // namespace
