/*
 * Drives the block editor through whole drag and drop gestures and checks the program's text
 * during the drag and after the release. A test picks up a palette spawner or a placed block,
 * moves it to a view, the bin or the background, and reads the result with Drawn, where a star
 * marks the preview. What a drop does depends on the block's origin and on what lies under the
 * pointer: a refused place or the bin deletes a placed block, while the background gives it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/coding/ProgramSaver.h"
#include "tests/app/coding/DragFixture.h"

namespace coding_tests {
namespace {

using quor::BlockType;

TEST_F(DragTest, APaletteBlockDroppedOnTheTrailingSlotBecomesANewColumn) {
  EXPECT_FALSE(binObject->ActiveSelf()) << "the bin is hidden before any drag";
  DragTo(OnSpawner(0), OnView(1, 0, true));
  EXPECT_EQ(Drawn(), "START | MOVE*");
  EXPECT_TRUE(binObject->ActiveSelf()) << "the bin shows during the drag";
  EXPECT_TRUE(quor::DataHolderDragger::Dragged());
  Release();
  EXPECT_EQ(Drawn(), "START | MOVE");
  EXPECT_EQ(scene.editor->Program.Columns[1]->blocks[0]->MovementType(), quor::MovementType::FORWARD);
  EXPECT_FALSE(binObject->ActiveSelf()) << "the bin hides after it";
  EXPECT_FALSE(quor::DataHolderDragger::Dragged());
  // The replacement goes to the end of children although its sibling index is 0, so after a drag
  // the list's order no longer matches the order on the page.
  EXPECT_EQ(Page().children.size(), 4u) << "a fresh spawner took the dragged one's place";
  EXPECT_EQ(Page().children.back()->GetTransform().GetSiblingIndex(), 0) << "at the dragged one's sibling place";
}

TEST_F(DragTest, MovingToAnotherPlaceTakesOneFixedStepToRemoveAndTheNextToAdd) {
  Load("START | LED | SOUND");
  DragTo(OnSpawner(0), OnView(2, 0));
  ASSERT_EQ(Drawn(), "START | LED | MOVE* | SOUND");
  // One queued move, then single steps: the first takes the preview out of column 2, the second
  // puts it under LED. DragTo would hold the pointer for several frames and hide the state in
  // between.
  pointer->MoveTo(OnView(1, 1, true));
  player.Step();
  EXPECT_EQ(Drawn(), "START | LED | SOUND");
  player.Step();
  EXPECT_EQ(Drawn(), "START | LED MOVE* | SOUND");
  Release();
  EXPECT_EQ(Drawn(), "START | LED MOVE | SOUND");
}

TEST_F(DragTest, ARefusedPlaceShowsNoPreviewAndTheDropAddsNothingFromThePalette) {
  Load("START | MOVE");
  DragTo(OnSpawner(0), OnView(1, 1, true));
  EXPECT_EQ(Drawn(), "START | MOVE");
  EXPECT_TRUE(log.HasInfo("Can't add block of type: MOVE because it's already present in the column."));
  Release();
  EXPECT_EQ(Drawn(), "START | MOVE");
}

TEST_F(DragTest, APlacedBlockDroppedOnARefusedPlaceIsDeleted) {
  Load("START | MOVE LED | MOVE");
  DragTo(OnView(2, 0), OnView(1, 2, true));
  // The dragged block is already out of the program here, so the text is the same before and after
  // the drop. It still proves the deletion, because a restored block would bring back the third
  // column.
  EXPECT_EQ(Drawn(), "START | MOVE LED");
  Release();
  EXPECT_EQ(Drawn(), "START | MOVE LED");
}

TEST_F(DragTest, APlacedBlockMovesToThePreviewsPlace) {
  Load("START | LED | MOVE");
  auto id = scene.editor->Program.Columns[2]->blocks[0]->Id();
  DragTo(OnView(2, 0), OnView(1, 1, true));
  EXPECT_EQ(Drawn(), "START | LED MOVE*");
  Release();
  EXPECT_EQ(Drawn(), "START | LED MOVE");
  EXPECT_EQ(scene.editor->Program.Columns[1]->blocks[1]->Id(), id) << "the moved block keeps its id";
}

TEST_F(DragTest, APlacedBlockReleasedOverTheBackgroundIsRestoredInItsPlace) {
  Load("START | MOVE LED | SOUND");
  DragTo(OnView(1, 1), OnBackground());
  EXPECT_EQ(Drawn(), "START | MOVE | SOUND");
  Release();
  EXPECT_EQ(Drawn(), "START | MOVE LED | SOUND");
}

TEST_F(DragTest, APlacedBlockReleasedOnTheBinIsDeleted) {
  Load("START | MOVE LED | SOUND");
  DragTo(OnView(1, 1), OnBin());
  Release();
  EXPECT_EQ(Drawn(), "START | MOVE | SOUND");
  EXPECT_FALSE(binObject->ActiveSelf());
}

TEST_F(DragTest, ALoopEndOnTheBinDeletesTheWholeLoop) {
  Load("START | LOOP_START:a | MOVE | LOOP_END:a");
  DragTo(OnView(3, 0), OnBin());
  EXPECT_EQ(Drawn(), "START | LOOP_START:a | MOVE");
  Release();
  EXPECT_EQ(Drawn(), "START | MOVE");
}

TEST_F(DragTest, ALoopEndReleasedOnItsOwnStartRestoresTheLoop) {
  Load("START | LOOP_START:a | MOVE | LOOP_END:a");
  DragTo(OnView(3, 0), OnView(1, 0));
  Release();
  EXPECT_EQ(Drawn(), "START | LOOP_START:a | MOVE | LOOP_END:a");
}

TEST_F(DragTest, ALoopHalfReleasedOverAnUntaggedElementTakesItsPartnerWithIt) {
  Load("START | LOOP_START:a | MOVE | LOOP_END:a");
  binObject->Tag("none-of-the-tags");  // the bin as a plain element: a drop on something else
  DragTo(OnView(1, 0), OnBin());
  // Unlike a plain block let go over the background, which returns to its place, the loop start is
  // dropped for good and its end goes with it; the MOVE inside stays.
  Release();
  EXPECT_EQ(Drawn(), "START | MOVE");
}

TEST_F(DragTest, ALoopFromThePaletteOpensAnEmptyLoopAtARowZeroBlockButNotBelowAColumn) {
  Load("START | MOVE | LED");
  DragTo(OnSpawner(2), OnView(1, 1, true));
  EXPECT_EQ(Drawn(), "START | MOVE | LED");
  pointer->MoveTo(OnView(2, 0));
  player.Step(2);
  Release();
  // The loop goes in front of LED: START, MOVE, loop start, loop end, LED, so five columns. Types
  // and ids are checked one by one because Drawn would print the new loop's id, which the test
  // cannot know beforehand. Stopping on a wrong size keeps the indexes below in range.
  ASSERT_EQ(scene.editor->Program.Columns.size(), 5u);
  EXPECT_EQ(scene.editor->Program.Columns[2]->blocks[0]->Type(), BlockType::LOOP_START);
  EXPECT_EQ(scene.editor->Program.Columns[3]->blocks[0]->Type(), BlockType::LOOP_END);
  EXPECT_EQ(scene.editor->Program.Columns[2]->blocks[0]->Id(), scene.editor->Program.Columns[3]->blocks[0]->Id());
  EXPECT_EQ(scene.editor->Program.Columns[4]->blocks[0]->Type(), BlockType::LED);
  EXPECT_FALSE(scene.editor->Program.Columns[2]->blocks[0]->IsPreview());
}

TEST_F(DragTest, NothingComesBeforeStart) {
  DragTo(OnSpawner(1), OnView(0, 0));
  EXPECT_EQ(Drawn(), "START");
  Release();
  EXPECT_EQ(Drawn(), "START");
}

TEST_F(DragTest, TheProgramSpawnerIsDimmedUntilAProgramIsStoredAndThenNamesTheFirst) {
  quor::Spawner* program = Page().children[3].Get();
  ASSERT_TRUE(program && program->holder.type == BlockType::PROGRAM);
  DragTo(OnSpawner(3), OnView(1, 0, true));
  Release();
  EXPECT_EQ(Drawn(), "START") << "a dimmed spawner cannot be dragged";
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("first", Parse("START | MOVE"))));
  ASSERT_TRUE(quor::ProgramSaver::Instance().Save(Program("second", Parse("START | LED"))));
  // The same spawner object can be read again: the dimmed spawner was not dragged, so no fresh one
  // replaced it.
  EXPECT_EQ(program->data->ProgramName(), "first") << "the stored list's first entry";
  DragTo(OnSpawner(3), OnView(1, 0, true));
  Release();
  EXPECT_EQ(Drawn(), "START | PROGRAM");
  EXPECT_EQ(scene.editor->Program.Columns[1]->blocks[0]->ProgramName(), "first");
}

}  // namespace
}  // namespace coding_tests
