/*
 * Checks that the parameter popups of the block editor show and change the right data, by opening
 * them through a DetailPopupController on a scene made in code. Load puts a program into the
 * editor, Record gives direct access to a block's data, and Open finds the block's view, runs the
 * opening to its end and hands back the popup. The tests then step the popup's value and compare
 * its label or the record with the expected result. Opening and closing are routines, so time has
 * to be stepped before their result can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/coding/editor/params/ArmsBlockDetail.h"
#include "app/coding/editor/params/DetailPopupController.h"
#include "app/coding/editor/params/LoopBlockDetail.h"
#include "app/coding/editor/params/MovementBlockDetail.h"
#include "app/coding/editor/params/ProgramBlockDetail.h"
#include "app/coding/ProgramSaver.h"
#include "engine/font/RichTextParser.h"
#include "tests/app/coding/EditorFixture.h"
#include "tests/app/coding/RunnerFixture.h"

namespace coding_tests {
namespace {

using quor::BlockType;

// A popup template: the popup on a rect with a canvas group and one label.
template <class T, class Init>
engine::Template PopupTemplate(BlockType type, Init init) {
  // The type and the init function are captured by value because the returned template is called
  // later, when the parameters of this function no longer exist.
  return [type, init](engine::Transform* parent) -> engine::SceneObject& {
    auto& o = ViewObject("popup", parent, {300, 200});
    o.AddComponent<engine::CanvasGroup>();
    // The label is made before the popup component so that init can store its address in the
    // popup's fields; Text later reads the shown value back from it.
    engine::RichTextLabel* label = Label(o, "label");
    o.AddComponent<T>([&](T& popup) {
      popup.popupFields.type = type;
      popup.popupFields.duration = 0.1f;
      init(popup, label);
    });
    return o;
  };
}

// The editor and its popups on the connected simulated robot, with three built-in boxing moves.
class ParameterPopupsTest : public Runner {
 protected:
  ParameterPopupsTest() {
    // Puts the built-in moves into one group. The moves test gives its block the same group and
    // steps through all three.
    for (auto* move : engine::FindObjectsOfType<quor::DefaultActionBase>())
      move->action.BlockGroup = quor::UserActionType::BOXING;
    scene.Build(false);
    engine::ConstructionScope scope;
    auto* canvas = &scene.canvas->GetTransform();
    // The open and closed rects differ only in their vertical position, 0 against -900, and all
    // the popups share them.
    auto& open = engine::CreateRect("open", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200}});
    auto& closed =
        engine::CreateRect("closed", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -900}, {300, 200}});
    auto& background = ViewObject("dim", canvas, {2000, 2000});
    controller =
        &engine::CreateRect("popups", canvas)
             .GetSceneObject()
             .AddComponent<quor::DetailPopupController>([&](quor::DetailPopupController& c) {
               c.fields.background = background.GetComponent<engine::Image>();
               auto info = [&](BlockType type, engine::Template build) {
                 return quor::DetailPopupController::DetailPopupInfo{type, std::move(build), &open, &closed};
               };
               // LED and LOOP_START get no entry here; the test of a block without a popup depends
               // on that for LED.
               c.fields.popups = {
                   info(BlockType::LOOP_END,
                        PopupTemplate<quor::LoopBlockDetail>(
                            BlockType::LOOP_END, [](quor::LoopBlockDetail& p, auto* l) { p.fields.countText = l; })),
                   info(BlockType::MOVE,
                        PopupTemplate<quor::MovementBlockDetail>(BlockType::MOVE,
                                                                 [](quor::MovementBlockDetail& p, auto* l) {
                                                                   p.fields.partialDurationText = l;
                                                                   // The duration text ends in one of these two words:
                                                                   // 1 gives "1 second" and 2 gives "2 seconds".
                                                                   p.fields.singularSeconds = "second";
                                                                   p.fields.pluralSeconds = "seconds";
                                                                 })),
                   info(BlockType::ARMS,
                        PopupTemplate<quor::ArmsBlockDetail>(
                            BlockType::ARMS, [](quor::ArmsBlockDetail& p, auto* l) { p.listFields.programName = l; })),
                   info(BlockType::PROGRAM, PopupTemplate<quor::ProgramBlockDetail>(
                                                BlockType::PROGRAM, [](quor::ProgramBlockDetail& p,
                                                                       auto* l) { p.listFields.programName = l; })),
               };
             });
  }
  void SetUp() override { player.Step(); }

  // Opens the popup of the block at (column, 0) and waits until it stands open.
  template <class T>
  T* Open(int column) {
    // A missing view is reported as a failure and gives null. Null also comes back when the
    // current popup is not a T, so callers assert the pointer before they use it.
    quor::Block* view = scene.ViewAt(column, 0);
    EXPECT_TRUE(view != nullptr);
    if (!view) return nullptr;
    controller->StartRoutine(controller->OpenPopup(view->data));
    EXPECT_TRUE(player.StepUntil([&] { return !controller->IsAnimating(); }, 100)) << "the popup never opened";
    return dynamic_cast<T*>(controller->CurrentPopup());
  }
  void Close() {
    // The wait lets a test open the next popup from a settled controller; an opening that comes
    // during another one is dropped.
    controller->StartRoutine(controller->ClosePopup());
    EXPECT_TRUE(player.StepUntil([&] { return !controller->IsAnimating(); }, 100)) << "the popup never closed";
  }
  // The main image's colour of the view at (column, 0); clear when there is none.
  engine::Color ColorAt(int column) const {
    quor::Block* view = scene.ViewAt(column, 0);
    engine::Image* image = view ? view->Image() : nullptr;
    return image ? image->Color() : engine::Color{0, 0, 0, 0};
  }
  static std::string Text(const quor::DetailPopup* popup) {
    auto* label = popup ? popup->GetSceneObject().GetComponentInChildren<engine::RichTextLabel>() : nullptr;
    return label ? label->Text() : "<none>";
  }
  // Gives the first block of the column, shared with the editor, so tests can prepare it before an
  // opening and see afterwards what the popup wrote. The column must exist and hold a block, as
  // nothing is checked here.
  std::shared_ptr<quor::BlockData> Record(int column) {
    return scene.editor->Program.Columns[static_cast<size_t>(column)]->blocks[0];
  }
  // Each part between the bars becomes one column, counted from 0. With START in front, the block
  // under test therefore sits at column 1 or later.
  void Load(const std::string& text) {
    quor::ProgramData program;
    program.Columns = Parse(text);
    scene.editor->SetData(program);
  }

  EditorScene scene;
  quor::DetailPopupController* controller = nullptr;
};

TEST_F(ParameterPopupsTest, TheLoopCountStepsAndStaysWithinOneToNinetyNine) {
  Load("START | LOOP_START:a | LOOP_END:a");
  struct Case {
    int start, step, shown;
  };
  // Traced: 5 + 1 gives 6, 99 + 1 would be 100 and stays 99, 1 - 1 would be 0 and stays 1, and 3 -
  // 1 gives 2.
  for (Case c : {Case{5, 1, 6}, Case{99, 1, 99}, Case{1, -1, 1}, Case{3, -1, 2}}) {
    SCOPED_TRACE(c.start);
    // The count is set before the opening because the popup must show the stored value as soon as
    // it stands open.
    Record(2)->LoopCount(c.start);
    auto* popup = Open<quor::LoopBlockDetail>(2);
    ASSERT_TRUE(popup != nullptr);
    EXPECT_EQ(Text(popup), std::to_string(c.start));
    popup->ChangeCount(c.step);
    EXPECT_EQ(Record(2)->LoopCount(), c.shown);
    EXPECT_EQ(Text(popup), std::to_string(c.shown));
    Close();
  }
}

TEST_F(ParameterPopupsTest, TheDurationStepsInWholeSecondsWithTheUnitForItsNumber) {
  Load("START | MOVE");
  struct Case {
    float start;
    int step;
    const char* opened;
    const char* after;
  };
  // The rows cover both limits and both changes of the unit: 1 - 1 stays at 1, 99 + 1 stays at 99,
  // 1 + 1 turns to the plural and 2 - 1 back to the singular.
  for (Case c : {Case{1, 1, "1 second", "2 seconds"}, Case{1, -1, "1 second", "1 second"},
                 Case{99, 1, "99 seconds", "99 seconds"}, Case{2, -1, "2 seconds", "1 second"}}) {
    SCOPED_TRACE(c.opened);
    Record(1)->Duration(c.start);
    auto* popup = Open<quor::MovementBlockDetail>(1);
    ASSERT_TRUE(popup != nullptr);
    EXPECT_EQ(Text(popup), c.opened);
    popup->ChangeDuration(c.step);
    EXPECT_EQ(Text(popup), c.after);
    Close();
  }
}

TEST_F(ParameterPopupsTest, TheMovesPopupStartsAtTheBlocksCurrentMove) {
  Load("START | ARMS");
  auto moves = control->GetDefaultActions();
  // With exactly three moves, index 2 is the last one, which the step past the end below relies
  // on.
  ASSERT_EQ(moves.size(), 3u);
  // The group and the id are both set before the opening, since the popup picks its starting index
  // from the block at that time.
  Record(1)->UserActionType(quor::UserActionType::BOXING);
  Record(1)->ActionId(moves[2]->Id());
  auto* popup = Open<quor::ArmsBlockDetail>(1);
  ASSERT_TRUE(popup != nullptr);
  EXPECT_EQ(popup->Index(), 2);
  popup->ChangeProgram(1);
  EXPECT_EQ(Record(1)->ActionId(), moves[2]->Id()) << "+1 from the last move stays on it";
  popup->ChangeProgram(-1);
  EXPECT_EQ(Record(1)->ActionId(), moves[1]->Id()) << "-1 from the third move selects the second";
  Close();
  // No move has this id. The popup falls back to index 0, so the next +1 selects the second move
  // and not the first.
  Record(1)->ActionId("gone");
  popup = Open<quor::ArmsBlockDetail>(1);
  ASSERT_TRUE(popup != nullptr);
  EXPECT_EQ(popup->Index(), 0) << "a choice that no longer exists starts at the first entry";
  popup->ChangeProgram(1);
  EXPECT_EQ(Record(1)->ActionId(), moves[1]->Id());
}

TEST_F(ParameterPopupsTest, TheProgramPopupStepsThroughStoredProgramsAndShowsNamesAsWritten) {
  // The list keeps the order of saving, so "three" has index 2 and "<b>two" index 1. Sorted by
  // character, "<b>two" would come first and the step back from "three" would land on "one".
  for (const char* name : {"one", "<b>two", "three"})
    ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program(name, Parse("START | MOVE"))));
  Load("START | PROGRAM");
  Record(1)->ProgramName("three");
  auto* popup = Open<quor::ProgramBlockDetail>(1);
  ASSERT_TRUE(popup != nullptr);
  EXPECT_EQ(popup->Index(), 2);
  popup->ChangeProgram(-1);
  EXPECT_EQ(Record(1)->ProgramName(), "<b>two");
  // The record holds the name as it was saved; only the label text is escaped.
  EXPECT_EQ(Text(popup), engine::RichTextParser::Escape("<b>two")) << "a typed tag is shown, not applied";
  // From index 1 a step of -5 would give -4; it is held at 0, the first program.
  popup->ChangeProgram(-5);
  EXPECT_EQ(Record(1)->ProgramName(), "one");
}

TEST_F(ParameterPopupsTest, AnOpenPopupDimsTheOtherBlocksAndClosingRestoresThem) {
  Load("START | MOVE | LOOP_START:a | LOOP_END:a");
  auto* popup = Open<quor::MovementBlockDetail>(1);
  ASSERT_TRUE(popup != nullptr);
  EXPECT_TRUE(popup->IsOpen());
  // The expected colours come from each view's own look, so the test does not depend on particular
  // colour values.
  EXPECT_EQ(ColorAt(1), scene.ViewAt(1, 0)->look.defaultColor);
  EXPECT_EQ(ColorAt(2), scene.ViewAt(2, 0)->look.inactiveColor);
  EXPECT_TRUE(controller->fields.background->RaycastTarget()) << "the background takes the taps";
  Close();
  EXPECT_EQ(ColorAt(2), scene.ViewAt(2, 0)->look.defaultColor);
  // Once the popup is closed the background must let taps through again, or the editor below could
  // not be used.
  EXPECT_FALSE(controller->fields.background->RaycastTarget());
  EXPECT_EQ(controller->CurrentPopup(), nullptr);
}

TEST_F(ParameterPopupsTest, ABlockWithoutAPopupOpensNothingAndDimsNothing) {
  Load("START | LED | MOVE");
  controller->StartRoutine(controller->OpenPopup(Record(1)));
  // One step is enough here, as no animation is expected to start. The MOVE block at column 2 is
  // the one that a wrong dimming would change.
  player.Step();
  EXPECT_EQ(controller->CurrentPopup(), nullptr);
  EXPECT_EQ(ColorAt(2), scene.ViewAt(2, 0)->look.defaultColor);
}

TEST_F(ParameterPopupsTest, ASecondOpeningWhileOneAnimatesIsDropped) {
  Load("START | MOVE | LOOP_START:a | LOOP_END:a");
  controller->StartRoutine(controller->OpenPopup(Record(1)));
  // Column 3 is a LOOP_END, which does have a popup of its own, so this opening can fail only
  // because the first one is still running.
  controller->StartRoutine(controller->OpenPopup(Record(3)));
  ASSERT_TRUE(player.StepUntil([&] { return !controller->IsAnimating(); }, 100));
  EXPECT_TRUE(dynamic_cast<quor::MovementBlockDetail*>(controller->CurrentPopup()) != nullptr);
  // Counting through the base class shows that the second popup was not even built, which
  // CurrentPopup alone could not tell.
  EXPECT_EQ(engine::FindObjectsOfType<quor::DetailPopup>().size(), 1u);
}

}  // namespace
}  // namespace coding_tests
