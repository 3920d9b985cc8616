/*
 * Drives the event system with a simulated pointer over three nested graphics and compares the
 * order of handler calls with an expected log. Small handler components write "name:event" strings
 * through a file-level pointer into a vector owned by the running fixture. A test first adds
 * components to panel, card or label, then queues pointer states, and then steps the player, so a
 * press is handled during the steps and not at the call to Press. The exact sequence is compared,
 * so a missing, extra or reordered call fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Exceptions.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PrimaryPointer.h"
#include "engine/ui/SimulatedPointer.h"
#include "support/LogWatcher.h"

using engine::PointerEventData;
using engine::Vector2;

namespace {

// Points at the log of the fixture that is alive and is null between fixtures. Note dereferences
// it without a check, so these handlers may run only while a fixture holds it.
std::vector<std::string>* eventLog = nullptr;

void Note(const engine::Component& c, const char* what) { eventLog->push_back(c.Name() + ":" + what); }

// One component takes press, release and click, so the log shows where a click falls relative to
// the release and whether it came at all.
struct Clickable : engine::Component,
                   engine::IPointerDownHandler,
                   engine::IPointerUpHandler,
                   engine::IPointerClickHandler {
  void OnPointerDown(PointerEventData&) override { Note(*this, "down"); }
  void OnPointerUp(PointerEventData&) override { Note(*this, "up"); }
  void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
};

// Drag entries carry the x coordinate cut to an integer, so a drag begun at 511 reads
// "card:begin@511". The y coordinate is not logged, which is why the drag tests move along x.
struct Draggable : engine::Component, engine::IBeginDragHandler, engine::IDragHandler, engine::IEndDragHandler {
  void OnBeginDrag(PointerEventData& d) override {
    // The temporary string lives until the whole statement ends, and Note copies it into the log
    // before that, so passing its c_str() leaves nothing dangling.
    Note(*this, ("begin@" + std::to_string(int(d.position.x))).c_str());
  }
  void OnDrag(PointerEventData& d) override { Note(*this, ("drag@" + std::to_string(int(d.position.x))).c_str()); }
  void OnEndDrag(PointerEventData&) override { Note(*this, "end"); }
};

struct Hoverable : engine::Component, engine::IPointerEnterHandler, engine::IPointerExitHandler {
  void OnPointerEnter(PointerEventData&) override { Note(*this, "enter"); }
  void OnPointerExit(PointerEventData&) override { Note(*this, "exit"); }
};

// Throws before it could log anything, so it leaves no entry in the event log and shows itself
// only through the error it raises.
struct Throwing : engine::Component, engine::IPointerDownHandler {
  void OnPointerDown(PointerEventData&) override { throw engine::InvalidOperationException("handler failed"); }
};

// A panel (200 x 200 at the centre of a 1000 x 500 screen) with a card inside it (50 x 50 at the
// centre) and a label inside the card that has no handlers of its own.
class PointerEventsTest : public ui_test::UiFixture {
 protected:
  PointerEventsTest() {
    eventLog = &log_;
    pointer_ = &engine::SimulatedPointer::Install();
    engine::CurrentWorld().CreateObject("events").AddComponent<engine::EventSystem>();
    auto& canvas = MakeCanvas("canvas");
    // Centred on (500, 250), the panel covers x 400 to 600 and y 150 to 350, while the card covers
    // x 475 to 525 and y 225 to 275. So (420, 250) hits the panel alone, and (500, 250) lies over
    // all three rects.
    panel_ = &Rect("panel", &canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    panel_->GetSceneObject().AddComponent<engine::Graphic>();
    card_ = &Rect("card", panel_, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    card_->GetSceneObject().AddComponent<engine::Graphic>();
    // Anchors from corner to corner with no size delta make the label cover the card exactly. Its
    // graphic can take the hit in the card's place, which forces the handler search to start one
    // level below the card.
    label_ = &Rect("label", card_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label_->GetSceneObject().AddComponent<engine::Graphic>();
  }
  // The log is a member and goes away with the fixture, so the file-level pointer is reset before
  // it could dangle.
  ~PointerEventsTest() override { eventLog = nullptr; }

  // Queues the states and steps one frame for each.
  void Run() {
    // The number of steps follows from what is queued, so a test queues its states before calling
    // this.
    player_.StepUntil([&] { return pointer_->Pending() == 0; }, 100);
  }

  std::vector<std::string> log_;
  engine::SimulatedPointer* pointer_;
  engine::RectTransform* panel_;
  engine::RectTransform* card_;
  engine::RectTransform* label_;
};

using Log = std::vector<std::string>;

TEST_F(PointerEventsTest, ATapClicksTheNearestHandlerAboveTheElementHit) {
  card_->GetSceneObject().AddComponent<Clickable>();
  // The panel could handle the tap too, but the search upwards from the label stops at the card,
  // so no panel entry may appear.
  panel_->GetSceneObject().AddComponent<Clickable>();
  pointer_->Press({500, 250});  // on the label, which has no handler
  pointer_->Release();
  Run();
  EXPECT_EQ(log_, (Log{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerEventsTest, AReleaseAwayFromThePressedElementDoesNotClick) {
  card_->GetSceneObject().AddComponent<Clickable>();
  pointer_->Press({500, 250});
  pointer_->MoveTo({420, 250});  // onto the panel, which has no click handler
  pointer_->Release();
  Run();
  // The release goes to the card that took the press, although the pointer is over the panel by
  // then. Only the click needs press and release to meet on the same handler.
  EXPECT_EQ(log_, (Log{"card:down", "card:up"}));
}

TEST_F(PointerEventsTest, ADragBeginsOnlyBeyondTheThresholdAndEndsWithoutAClick) {
  card_->GetSceneObject().AddComponent<Clickable>();
  card_->GetSceneObject().AddComponent<Draggable>();
  pointer_->Press({500, 250});
  pointer_->MoveTo({505, 250});  // 5 px: under the default threshold of 10
  // Distance counts from the press, not from the last move: this step is 4 px and the next 2 px,
  // yet the next one begins the drag because it is 11 px away in total.
  pointer_->MoveTo({509, 250});
  pointer_->MoveTo({511, 250});  // 11 px from the press: the drag begins
  pointer_->MoveTo({520, 250});
  pointer_->Release();
  Run();
  // The first drag call comes in the same frame as the begin, hence 511 twice. On release the up
  // comes before the end, and the drag has cancelled the click.
  EXPECT_EQ(log_, (Log{"card:down", "card:begin@511", "card:drag@511", "card:drag@520", "card:up", "card:end"}));
}

TEST_F(PointerEventsTest, SmallMovementsUnderTheThresholdStillClick) {
  card_->GetSceneObject().AddComponent<Clickable>();
  card_->GetSceneObject().AddComponent<Draggable>();
  pointer_->Press({500, 250});
  // The move is 6 across and 4 up, about 7.2 px in length, so it stays under the threshold of 10
  // and inside the card.
  pointer_->MoveTo({506, 254});
  pointer_->Release();
  Run();
  EXPECT_EQ(log_, (Log{"card:down", "card:up", "card:click"}));
}

TEST_F(PointerEventsTest, AParentThatDragsTakesThePressAwayFromAChildThatClicks) {
  card_->GetSceneObject().AddComponent<Clickable>();
  panel_->GetSceneObject().AddComponent<Draggable>();
  // With no threshold the first move of one pixel already begins the drag.
  player_.Context().GetWorld().FindObject("events")->GetComponent<engine::EventSystem>()->PixelDragThreshold(0);
  pointer_->Press({500, 250});
  pointer_->MoveTo({501, 250});
  pointer_->MoveTo({502, 250});
  pointer_->Release();
  Run();
  // The dragging element differs from the pressed one, so the card gets its up right after the
  // panel's begin and before the first drag, not at the release. It has lost the press by then, so
  // no click follows.
  EXPECT_EQ(log_, (Log{"card:down", "panel:begin@501", "card:up", "panel:drag@501", "panel:drag@502", "panel:end"}));
}

TEST_F(PointerEventsTest, EnterAndExitFollowThePointerUpToTheCommonParent) {
  panel_->GetSceneObject().AddComponent<Hoverable>();
  card_->GetSceneObject().AddComponent<Hoverable>();
  label_->GetSceneObject().AddComponent<Hoverable>();
  pointer_->MoveTo({420, 250});  // the panel
  pointer_->MoveTo({500, 250});  // the label in the card in the panel
  pointer_->MoveTo({420, 250});  // back to the panel
  pointer_->MoveTo({10, 10});    // nothing
  Run();
  // Entering runs from the innermost element outwards and stops below the common parent, so moving
  // from panel to label does not enter the panel again. Moving back exits label and card but keeps
  // the panel hovered.
  EXPECT_EQ(log_, (Log{"panel:enter", "label:enter", "card:enter", "label:exit", "card:exit", "panel:exit"}));
  log_.clear();
  pointer_->MoveTo({500, 250});
  pointer_->Leave();  // a finger lifts: everything hovered is left
  Run();
  // Leave exits in the reverse of the enter order, panel first, whereas moving off an element
  // exits the label before the card.
  EXPECT_EQ(log_, (Log{"label:enter", "card:enter", "panel:enter", "panel:exit", "card:exit", "label:exit"}));
}

TEST_F(PointerEventsTest, ElementsThatTakeNoHitsLetThePressThroughToWhatLiesBelow) {
  panel_->GetSceneObject().AddComponent<Clickable>();
  card_->GetSceneObject().AddComponent<Clickable>();
  card_->GetSceneObject().GetComponent<engine::Graphic>()->RaycastTarget(false);
  // The label covers the card and takes hits itself. Left active, it would be hit and lead the
  // search up to the card's handler, so the press would not reach the panel.
  label_->GetSceneObject().SetActive(false);
  pointer_->Press({500, 250});
  pointer_->Release();
  Run();
  EXPECT_EQ(log_, (Log{"panel:down", "panel:up", "panel:click"}));
}

TEST_F(PointerEventsTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  testing_support::LogWatcher watcher;
  // Added before the handler that logs and on the same object, so the press meets the failing
  // handler along with one that must still get its call.
  card_->GetSceneObject().AddComponent<Throwing>();
  card_->GetSceneObject().AddComponent<Clickable>();
  pointer_->Press({500, 250});
  pointer_->Release();
  Run();
  EXPECT_EQ(log_, (Log{"card:down", "card:up", "card:click"}));
  EXPECT_TRUE(watcher.HasError("handler failed"));
}

TEST_F(PointerEventsTest, AHandlerMayDestroyThePressedElement) {
  struct Destroyer : engine::Component, engine::IPointerDownHandler, engine::IPointerClickHandler {
    void OnPointerDown(PointerEventData&) override { engine::Destroy(GetSceneObject()); }
    // Would log if a click still reached the component after its object was destroyed in the
    // press, so an empty log shows that the release found no target.
    void OnPointerClick(PointerEventData&) override { Note(*this, "click"); }
  };
  card_->GetSceneObject().AddComponent<Destroyer>();
  pointer_->Press({500, 250});
  pointer_->Release();
  Run();
  EXPECT_TRUE(log_.empty());
}

TEST_F(PointerEventsTest, ThePrimaryPointerIsTheStateSampledAtTheStartOfTheFrame) {
  struct Watcher : engine::Component {
    std::vector<bool> heldInFixedSteps;
    void OnFixedStep() override { heldInFixedSteps.push_back(engine::PrimaryPointer::IsHeld()); }
  };
  auto& w = engine::CurrentWorld().CreateObject("watcher").AddComponent<Watcher>();
  player_.Step();
  // Drops what the fixed steps of the first frame recorded, so the later comparison holds just the
  // frame with the press.
  w.heldInFixedSteps.clear();
  pointer_->Press({30, 40});
  player_.FrameSeconds(0.02);
  player_.Step();
  EXPECT_TRUE(engine::PrimaryPointer::IsHeld());
  EXPECT_TRUE(engine::PrimaryPointer::WasPressedThisFrame());
  EXPECT_EQ(engine::PrimaryPointer::Position(), Vector2(30, 40));
  // The one fixed step of that frame already sees the pointer held, so the state was sampled
  // before the fixed steps ran.
  EXPECT_EQ(w.heldInFixedSteps, (std::vector<bool>{true}));
  player_.Step();
  // The press flag lasts one frame, although the pointer has not been released yet.
  EXPECT_FALSE(engine::PrimaryPointer::WasPressedThisFrame());
  pointer_->Release();
  player_.Step();
  EXPECT_FALSE(engine::PrimaryPointer::IsHeld());
  EXPECT_TRUE(engine::PrimaryPointer::WasReleasedThisFrame());
}

}  // namespace
