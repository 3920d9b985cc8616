/*
 * Checks the block editor with programs written as text: "|" parts the columns, spaces part the
 * blocks of a column from row 0 down, ":" adds an id and "*" marks a preview. Load puts such a
 * text into the editor, the edits run through previews, pick-ups, drops and rollbacks, and Drawn
 * reads the result back for comparison. The validator tests hand column lists straight to
 * DataValidator and compare its verdict and log. The later tests look at what the text does not
 * show: the list of placed ids, the identity of records and views, and the columns kept for a
 * rollback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/coding/ProgramDeleter.h"
#include "app/coding/ProgramSaver.h"
#include "tests/app/coding/EditorFixture.h"

namespace coding_tests {
namespace {

using quor::BlockType;

// One column list, the mode it is checked in and the verdict. The message is compared for refused
// lists only.
struct ValidatorCase {
  const char* columns;
  bool memo;
  bool accepted;
  const char* message;  // the refusal's log line
};

// Names the block type, so it fits only the cases that double a MOVE.
const char* kTwice = "Can't add block of type: MOVE because it's already present in the column.";
const char* kSlotKinds = "Can't add blocks of type: INVISIBLE and LOOP.";
const char* kRowKinds = "Can't add blocks of type: LOOP_START, LOOP_END and PROGRAM on a row > 0.";
const char* kOrder = "Can't add column after/before";
const char* kCount = "There aren't the same amount of starts/ends.";
const char* kMemoRow = "Can't add blocks on a row > 0.";

// Adds nothing to the fixture; it gives the validator tests a suite of their own.
class DataValidatorTest : public EditorTest {};

TEST_F(DataValidatorTest, AcceptsOrRefusesEachColumnListWithTheReasonLogged) {
  // In the crossed loops, a's markers enclose b's start but not its end, 1 against 0, which counts
  // as an uneven amount; nested, they enclose 1 and 1. A single unpaired half passes, because a
  // loop has just one half on the program while the other is being dragged, but two or three do
  // not. In memo mode the row rule stands alone: a doubled MOVE is refused for its row, and even a
  // loop end before its start passes.
  const std::vector<ValidatorCase> cases = {
      {"START | MOVE LED", false, true, ""},
      {"START | MOVE LED MOVE", false, false, kTwice},
      {"START | LED | LED", false, true, ""},
      {"START | INVISIBLE", false, false, kSlotKinds},
      {"START | MOVE LOOP", false, false, kSlotKinds},
      {"START | MOVE PROGRAM", false, false, kRowKinds},
      {"START | MOVE LOOP_END:a", false, false, kRowKinds},
      {"START | PROGRAM | LOOP_START:a | LOOP_END:a", false, true, ""},
      {"START | LOOP_END:a | MOVE | LOOP_START:a", false, false, kOrder},
      {"LOOP_START:a | LOOP_START:b | LOOP_END:a | LOOP_END:b", false, false, kCount},
      {"LOOP_START:a | LOOP_START:b | LOOP_END:b | LOOP_END:a", false, true, ""},
      {"START | LOOP_START:a | MOVE", false, true, ""},  // one loop half picked up
      {"START | LOOP_START:b | LOOP_START:a | LOOP_END:a", false, true, ""},
      {"START | LOOP_START:a | LOOP_START:b", false, false, kCount},  // two unpaired halves
      {"START | LOOP_START:a | LOOP_START:b | LOOP_START:c", false, false, kCount},
      {"START | MEMORY_MOVEMENT | MEMORY_LED", true, true, ""},
      {"START | MEMORY_LED MEMORY_SOUND", true, false, kMemoRow},
      {"START | MOVE MOVE", true, false, kMemoRow},
      {"LOOP_END:a | LOOP_START:a | INVISIBLE | LOOP", true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    scene.editor->IsInMemo(c.memo);
    // The log is shared by the cases, and the checks below count its entries from here.
    log.Clear();
    auto columns = Parse(c.columns);
    EXPECT_EQ(scene.editor->DataValidator(columns), c.accepted);
    // front() and back() need an entry, so an empty log ends the test here.
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(log.Entries().front().message, std::to_string(columns.size())) << "the count of columns comes first";
    if (!c.accepted) {
      EXPECT_EQ(log.Entries().back().message, c.message);
      // The count and one reason: a refused list logs no second reason.
      EXPECT_EQ(log.Entries().size(), 2u);
    } else {
      EXPECT_EQ(log.Entries().size(), 1u);
    }
  }
}

TEST_F(DataValidatorTest, EmptyColumnsHoldNothingToRefuse) {
  std::vector<std::shared_ptr<quor::ColumnData>> columns = Parse("START | MOVE");
  // Puts a column without blocks between START and MOVE, where a look at its row 0 would find
  // nothing.
  columns.insert(columns.begin() + 1, std::make_shared<quor::ColumnData>());
  EXPECT_TRUE(scene.editor->DataValidator(columns));
}

// One edit on a loaded program: what the program reads afterwards, and the refusal's line when the
// edit was refused (the program then reads as before).
struct EditCase {
  const char* name;
  const char* before;
  std::function<void(EditorTest&)> edit;
  const char* after;
  // Null when the edit is accepted; the log is then not looked at.
  const char* refusal;
};

// Makes these members public, so that the edit lambdas can use them through a reference to this
// class; protected access would allow them only through the test's own class.
class BlocksControllerTest : public EditorTest {
 public:
  using EditorTest::Dragged;
  using EditorTest::PreviewAt;
  EditorScene& Scene() { return scene; }
};

TEST_F(BlocksControllerTest, ANewEditorHoldsStartAloneInColumnZero) {
  EXPECT_EQ(Drawn(), "START");
  EXPECT_FALSE(scene.editor->isBusy);
  EXPECT_FALSE(scene.editor->Program.Name.has_value());
  ASSERT_EQ(scene.editor->Program.Columns.size(), 1u);
  EXPECT_FALSE(InIds(scene.editor->Program.Columns[0]->blocks[0]->Id())) << "START's id is not placed by the user";
}

TEST_F(BlocksControllerTest, EachEditGivesItsProgramOrIsRefusedWithTheProgramUnchanged) {
  // The returned edit runs later, from the case table, so it captures its arguments by value. The
  // slot flag picks the empty place at that column and row instead of a block.
  auto preview = [](int column, int row, bool slot, BlockType type, std::string id = "") {
    return
        [=](EditorTest& t) { static_cast<BlocksControllerTest&>(t).PreviewAt(column, row, slot, Dragged(type, id)); };
  };
  // Chains two edits on the same program with no load between them, so the second one's column and
  // row count in what the first one left.
  auto then = [](std::function<void(EditorTest&)> first, std::function<void(EditorTest&)> second) {
    return [=](EditorTest& t) {
      first(t);
      second(t);
    };
  };
  auto apply = [](EditorTest& t) {
    auto& s = static_cast<BlocksControllerTest&>(t).Scene();
    // Passes a copy of the standing preview, or a default block when there is none.
    s.editor->ApplyPreview(s.editor->preview_ ? *s.editor->preview_ : quor::BlockData());
  };
  auto removePreview = [](EditorTest& t) { static_cast<BlocksControllerTest&>(t).Scene().editor->RemovePreview(); };
  auto pickUp = [](int column, int row) {
    return [=](EditorTest& t) {
      auto& s = static_cast<BlocksControllerTest&>(t).Scene();
      quor::Block* view = s.ViewAt(column, row);
      // A failed ASSERT leaves only this lambda; the test goes on and compares the program anyway.
      ASSERT_TRUE(view != nullptr);
      s.editor->RemoveBlock(*view);
    };
  };
  auto dropLoopHalf = [](BlockType type, std::string id) {
    return [=](EditorTest& t) {
      // A new record that no view shows: only its id ties it to the half still in the program.
      quor::BlockData half;
      half.Type(type);
      half.Id(id);
      static_cast<BlocksControllerTest&>(t).Scene().editor->ApplyPreview(half);
    };
  };
  auto bin = [](BlockType type, std::string id) {
    return [=](EditorTest& t) {
      quor::BlockData half;
      half.Type(type);
      half.Id(id);
      // The record handed over stands for the half on the bin; the one to be taken out is the
      // other half, found under the same id.
      static_cast<BlocksControllerTest&>(t).Scene().editor->RemoveLoop(half);
    };
  };
  auto rollback = [](EditorTest& t) { static_cast<BlocksControllerTest&>(t).Scene().editor->Rollback(); };

  // A loop previewed on SOUND in column 3 fills columns 3 and 4 with its markers and moves SOUND
  // to 5. When a pick-up comes first, a refused second edit leaves the program as the pick-up left
  // it: with LOOP_END gone from column 3, showing it on column 1 would put it before its start, so
  // the text stays "START | LOOP_START:a | MOVE". Dropping that half instead takes the start out
  // as well, since a lone marker makes no loop.
  const std::vector<EditCase> cases = {
      {"a block on the trailing slot makes a new last column", "START", preview(1, 0, true, BlockType::MOVE),
       "START | MOVE*", nullptr},
      {"an applied preview stays", "START", then(preview(1, 0, true, BlockType::MOVE), apply), "START | MOVE", nullptr},
      {"a block on a row-0 block makes a column before it", "START | MOVE | LED",
       preview(2, 0, false, BlockType::SOUND), "START | MOVE | SOUND* | LED", nullptr},
      {"a block on the slot below a column is its new last row", "START | MOVE", preview(1, 1, true, BlockType::LED),
       "START | MOVE LED*", nullptr},
      {"a block on a lower row goes before the block there", "START | MOVE LED", preview(1, 1, false, BlockType::SOUND),
       "START | MOVE SOUND* LED", nullptr},
      {"a second block of a kind in a column is refused", "START | MOVE", preview(1, 1, true, BlockType::MOVE),
       "START | MOVE", kTwice},
      {"a loop on a row-0 block makes an empty loop there", "START | MOVE | LED | SOUND",
       preview(3, 0, false, BlockType::LOOP, "L"), "START | MOVE | LED | LOOP_START:L* | LOOP_END:L* | SOUND", nullptr},
      {"a loop on the slot below a column is refused", "START | MOVE", preview(1, 1, true, BlockType::LOOP, "L"),
       "START | MOVE", kSlotKinds},
      {"a program block below a row is refused", "START | MOVE", preview(1, 1, true, BlockType::PROGRAM),
       "START | MOVE", kRowKinds},
      {"an applied loop keeps both markers", "START", then(preview(1, 0, true, BlockType::LOOP, "L"), apply),
       "START | LOOP_START:L | LOOP_END:L", nullptr},
      {"a removed preview leaves the program as it was", "START | MOVE",
       then(preview(1, 1, true, BlockType::LED), removePreview), "START | MOVE", nullptr},
      {"a removed loop preview takes both markers", "START | MOVE",
       then(preview(1, 0, false, BlockType::LOOP, "L"), removePreview), "START | MOVE", nullptr},
      {"a picked-up block leaves its column, which disappears", "START | MOVE | LED", pickUp(1, 0), "START | LED",
       nullptr},
      {"a rollback puts a picked-up block back", "START | MOVE LED | SOUND", then(pickUp(1, 1), rollback),
       "START | MOVE LED | SOUND", nullptr},
      {"a picked-up loop end leaves its start alone", "START | LOOP_START:a | MOVE | LOOP_END:a", pickUp(3, 0),
       "START | LOOP_START:a | MOVE", nullptr},
      {"a loop end shown before its start is refused", "START | LOOP_START:a | MOVE | LOOP_END:a",
       then(pickUp(3, 0), preview(1, 0, false, BlockType::LOOP_END, "a")), "START | LOOP_START:a | MOVE", kOrder},
      {"a loop half dropped where no preview stands takes the other half", "START | LOOP_START:a | MOVE | LOOP_END:a",
       then(pickUp(3, 0), dropLoopHalf(BlockType::LOOP_END, "a")), "START | MOVE", nullptr},
      {"a loop half on the bin takes the other half", "START | LOOP_START:a | MOVE | LOOP_END:a",
       then(pickUp(1, 0), bin(BlockType::LOOP_START, "a")), "START | MOVE", nullptr},
      {"a loop half on the bin with the other half gone changes nothing", "START | MOVE", bin(BlockType::LOOP_END, "a"),
       "START | MOVE", nullptr},
      {"a removal without a preview does nothing", "START | MOVE", removePreview, "START | MOVE", nullptr},
      {"an apply without a preview for a plain block does nothing", "START | MOVE", dropLoopHalf(BlockType::MOVE, "x"),
       "START | MOVE", nullptr},
      {"a rollback without a pick-up does nothing", "START | MOVE", rollback, "START | MOVE", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run on one editor, so each has to load its own program and not build on the last
    // one's result.
    Load(c.before);
    // Cleared after the load, so that a refusal found below comes from this case's edit.
    log.Clear();
    c.edit(*this);
    EXPECT_EQ(Drawn(), c.after);
    // The busy flag has to be down again after a refused edit as well as an accepted one.
    EXPECT_FALSE(scene.editor->isBusy);
    if (c.refusal) {
      EXPECT_TRUE(log.HasInfo(c.refusal)) << "missing: " << c.refusal;
    }
  }
}

TEST_F(BlocksControllerTest, APreviewIsTheCallersRecordWithItsPlaceAndIdInTheList) {
  Load("START | MOVE");
  auto led = Dragged(BlockType::LED);
  PreviewAt(1, 1, true, led);
  // Compares pointers: the editor keeps the caller's record itself, which is why the place can be
  // read from it below.
  EXPECT_EQ(scene.editor->preview_, led);
  EXPECT_EQ(led->Column(), 1);
  EXPECT_EQ(led->Row(), 1) << "the layout's place is readable through the caller's record";
  EXPECT_TRUE(InIds(led->Id()));
  scene.editor->RemovePreview();
  // The test still holds the record after the editor let go of it, so its id can be looked up.
  EXPECT_FALSE(InIds(led->Id()));
  EXPECT_EQ(scene.editor->preview_, nullptr);
}

TEST_F(BlocksControllerTest, ARefusedEditLeavesThePreviewIdsAndDrawingAsTheyWere) {
  Load("START | MOVE");
  auto led = Dragged(BlockType::LED);
  PreviewAt(1, 1, true, led);
  // A copy taken before the refused edit, to compare with the list afterwards.
  auto ids = scene.editor->ids;
  quor::Block* drawn = scene.ViewAt(1, 1);
  // The slot under the LED preview, in row 2; a loop is refused there.
  quor::Block* below = scene.ViewAt(1, 2, true);
  ASSERT_TRUE(below != nullptr);
  scene.editor->AddPreview(*below->data, Dragged(BlockType::LOOP));
  EXPECT_EQ(scene.editor->preview_, led);
  EXPECT_EQ(scene.editor->ids, ids);
  // The same view object as before, so the refusal came without rebuilding the column.
  EXPECT_EQ(scene.ViewAt(1, 1), drawn) << "no new drawing";
  EXPECT_EQ(Drawn(), "START | MOVE LED*");
}

TEST_F(BlocksControllerTest, APickUpTakesTheIdOutAndARollbackPutsEveryPlacedIdBack) {
  Load("START | MOVE LED");
  // Kept now, because the block leaves the program with the pick-up.
  auto moveId = scene.editor->Program.Columns[1]->blocks[0]->Id();
  quor::Block* view = scene.ViewAt(1, 0);
  scene.editor->RemoveBlock(*view);
  EXPECT_FALSE(InIds(moveId));
  EXPECT_TRUE(view->GetSceneObject().ActiveSelf()) << "the picked-up view survives the drawing";
  // The pick-up keeps the columns as they were, and Rollback goes back to them.
  ASSERT_TRUE(scene.editor->RollbackColumns.has_value());
  scene.editor->Rollback();
  EXPECT_TRUE(InIds(moveId));
  // Used up by the rollback, so a second one would have nothing to put back.
  EXPECT_FALSE(scene.editor->RollbackColumns.has_value());
  EXPECT_EQ(Drawn(), "START | MOVE LED");
}

TEST_F(BlocksControllerTest, APickUpOfABlockNotPlacedByTheEditorDoesNothing) {
  Load("START | MOVE");
  // The editor picks up only blocks whose id is listed; with the list empty, it neither changes
  // the program nor keeps columns for a rollback.
  scene.editor->ids.clear();
  scene.editor->RemoveBlock(*scene.ViewAt(1, 0));
  EXPECT_EQ(Drawn(), "START | MOVE");
  EXPECT_FALSE(scene.editor->RollbackColumns.has_value());
}

TEST_F(BlocksControllerTest, LoadingKeepsTheNameCopiesTheColumnsAndListsEveryIdOnce) {
  quor::ProgramData stored = Program("dance", Parse("START | LOOP_START:a | MOVE | LOOP_END:a"));
  scene.editor->SetData(stored);
  EXPECT_EQ(scene.editor->Program.Name, "dance");
  EXPECT_NE(scene.editor->Program.Columns[1]->blocks[0], stored.Columns[1]->blocks[0]) << "a deep copy";
  // Both loop markers carry "a", yet the list holds it once.
  EXPECT_EQ(std::count(scene.editor->ids.begin(), scene.editor->ids.end(), "a"), 1);
  // Unlike in a new editor, where START's id is not listed.
  EXPECT_TRUE(InIds(stored.Columns[0]->blocks[0]->Id())) << "START too";
}

TEST_F(BlocksControllerTest, DeletingAStoredProgramTakesEveryBlockThatPlayedItOut) {
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("p1", Parse("START | MOVE"))));
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("p2", Parse("START | LED"))));
  Load("START | PROGRAM | MOVE | PROGRAM | PROGRAM LED");
  auto& columns = scene.editor->Program.Columns;
  // Columns 1 and 4 play p1, column 3 plays p2.
  columns[1]->blocks[0]->ProgramName("p1");
  columns[3]->blocks[0]->ProgramName("p2");
  columns[4]->blocks[0]->ProgramName("p1");
  // Read before the deletion takes the block out.
  auto gone = columns[1]->blocks[0]->Id();
  // The editor is not called here: it has to follow the deletion by itself.
  quor::ProgramDeleter::Instance().Delete(Program("p1"));
  // Column 1 held nothing but its p1 block and disappears; the last column keeps its LED, which
  // moves up to row 0. That leaves the p2 block in column 2.
  EXPECT_EQ(Drawn(), "START | MOVE | PROGRAM | LED");
  EXPECT_EQ(scene.editor->Program.Columns[2]->blocks[0]->ProgramName(), "p2");
  EXPECT_FALSE(InIds(gone));
}

}  // namespace
}  // namespace coding_tests
