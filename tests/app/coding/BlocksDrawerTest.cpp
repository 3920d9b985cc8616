/*
 * Loads programs written as text into the editor scene and checks what the block drawer makes of
 * them: positions, sizes, sibling order, texts and log lines. Bars in the text part the columns,
 * and a star marks a preview. Loading already draws, and a view is then found by column, row and
 * whether it is a slot. Each drawing destroys the views before it, so a test that changes a record
 * beforehand redraws and then looks the views up again. Most expected places are sums of the
 * layout constants, so they move with the constants.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "tests/app/coding/EditorFixture.h"

namespace coding_tests {
namespace {

using quor::BlockType;
using S = LayoutSizes;

class BlocksDrawerTest : public EditorTest {
 protected:
  // A missing view is recorded as a failure and the test goes on with (0, 0), because gtest's
  // ASSERT macros cannot stand in a function that returns a value. START really lies at (0, 0), so
  // without that record a missing START would compare as equal.
  engine::Vector2 At(const quor::Block* view) const {
    EXPECT_TRUE(view != nullptr);
    return view ? view->GetRectTransform()->AnchoredPosition() : engine::Vector2{};
  }
  // Gives the first bar with this Id, or null when the loop has none, so callers assert before
  // they read it.
  quor::LoopBar* Bar(const std::string& id) const {
    for (const auto& bar : scene.drawer->Bars)
      if (bar && bar->Id == id) return bar.Get();
    return nullptr;
  }
  // -1 is outside the range of an alpha, so a missing image fails the comparison instead of
  // passing as fully transparent.
  static float Alpha(const engine::Image* image) { return image ? image->Color().a : -1; }
  int Sibling(const engine::Component* c) const { return c->GetTransform().GetSiblingIndex(); }
};

TEST_F(BlocksDrawerTest, StartAloneIsDrawnWithOnlyTheTrailingSlotAfterIt) {
  ASSERT_EQ(scene.drawer->Children.size(), 2u);
  EXPECT_EQ(At(scene.ViewAt(0, 0)), (engine::Vector2{0, 0}));
  EXPECT_EQ(At(scene.ViewAt(1, 0, true)), (engine::Vector2{S::kDefaultWidth, 0}));
  EXPECT_EQ(scene.ViewAt(0, 1, true), nullptr) << "no slot below START";
  EXPECT_TRUE(InIds(scene.ViewAt(1, 0, true)->data->Id()));
}

// Columns of every width, a loop with content and an empty loop, with the x of each column, the
// rows, the slots and the bars.
TEST_F(BlocksDrawerTest, ColumnsRowsSlotsAndBarsArePlacedByTheSizes) {
  Load("START | MOVE LED | LOOP_START:a | MOVE | LOOP_END:a | LOOP_START:b | LOOP_END:b | SOUND");
  // Each x is the previous column's x plus that column's width. Loop a's end thus stands at x4,
  // one start width and one default width to the right of its start at x2.
  const float x1 = S::kDefaultWidth, x2 = x1 + S::kDefaultWidth, x3 = x2 + S::kLoopStartWidth;
  const float x4 = x3 + S::kDefaultWidth, x5 = x4 + S::kLoopEndWidth;
  // Nothing stands between the markers of an empty loop, so the gap that its bar crosses is added
  // to the start's own width.
  const float x6 = x5 + S::kLoopBarWidth + S::kLoopStartRemaining + S::kLoopStartWidth, x7 = x6 + S::kLoopEndWidth;
  const float x8 = x7 + S::kDefaultWidth;
  struct Place {
    int column, row;
    bool slot;
    engine::Vector2 at;
  };
  // Nine blocks and four slots. A slot lies one slot height lower for each block above it, so
  // below two blocks it is at -2 * kSlotHeight. Loop markers are raised by kLoopYIncrease and have
  // no slot of their own.
  const std::vector<Place> places = {
      {0, 0, false, {0, 0}},
      {1, 0, false, {x1, 0}},
      {1, 1, false, {x1, 64 - S::kBlockHeight}},
      {1, 2, true, {x1, -2 * S::kSlotHeight}},
      {2, 0, false, {x2, S::kLoopYIncrease}},
      {3, 0, false, {x3, 0}},
      {3, 1, true, {x3, -S::kSlotHeight}},
      {4, 0, false, {x4, S::kLoopYIncrease}},
      {5, 0, false, {x5, S::kLoopYIncrease}},
      {6, 0, false, {x6, S::kLoopYIncrease}},
      {7, 0, false, {x7, 0}},
      {7, 1, true, {x7, -S::kSlotHeight}},
      {8, 0, true, {x8, 0}},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(testing::Message() << "column " << p.column << " row " << p.row);
    EXPECT_EQ(At(scene.ViewAt(p.column, p.row, p.slot)), p.at);
  }
  // Bars are kept in a list of their own, so this counts blocks and slots only, and equal sizes
  // mean that nothing was drawn beyond the table.
  EXPECT_EQ(scene.drawer->Children.size(), places.size());
  EXPECT_EQ(scene.ViewAt(2, 1, true), nullptr) << "no slot below a loop marker";
  EXPECT_EQ(scene.ViewAt(4, 1, true), nullptr);

  quor::LoopBar* full = Bar("a");
  quor::LoopBar* empty = Bar("b");
  ASSERT_TRUE(full && empty);
  ASSERT_EQ(scene.drawer->Bars.size(), 2u);
  auto* fullRect = full->GetRectTransform();
  EXPECT_EQ(fullRect->AnchoredPosition(),
            (engine::Vector2{x2 + S::kBlockWidth, S::kBlockHeight / 2 + S::kLoopYIncrease}));
  // The bar runs from the right edge of its start block, x2 + kBlockWidth, to the left edge of its
  // end marker at x4.
  EXPECT_EQ(fullRect->SizeDelta(), (engine::Vector2{x4 - (x2 + S::kBlockWidth), S::kLoopBarHeight}));
  auto* emptyRect = empty->GetRectTransform();
  EXPECT_EQ(emptyRect->SizeDelta(), (engine::Vector2{x6 - (x5 + S::kBlockWidth), S::kBarHeight}))
      << "an empty loop's bar spans its gap and keeps the template's height";

  // Sibling order: the empty loop reads end, bar, start; only its bar's inner image takes the pointer.
  EXPECT_EQ(Sibling(empty), Sibling(scene.ViewAt(6, 0)) + 1);
  EXPECT_EQ(Sibling(scene.ViewAt(5, 0)), Sibling(empty) + 1);
  EXPECT_TRUE(empty->fields.childImage->RaycastTarget());
  EXPECT_FALSE(full->fields.childImage->RaycastTarget());
  EXPECT_EQ(Sibling(scene.ViewAt(2, 0)), Sibling(full) + 1) << "a bar stands directly behind its start";
  EXPECT_LT(Sibling(scene.ViewAt(1, 0)), Sibling(scene.ViewAt(0, 0))) << "later columns lie behind earlier ones";
  EXPECT_LT(Sibling(scene.ViewAt(1, 1)), Sibling(scene.ViewAt(1, 0))) << "lower rows lie behind row 0";
}

TEST_F(BlocksDrawerTest, RowsStackWithTheOverlap) {
  Load("START | MOVE LED SOUND");
  // Each row lies 86 below the one above. The table in the test before gives row 1 as 64 -
  // kBlockHeight, so a block is 150 high and neighbours overlap by 64.
  EXPECT_EQ(At(scene.ViewAt(1, 1)).y, -86);
  EXPECT_EQ(At(scene.ViewAt(1, 2)).y, -172);
  EXPECT_NE(dynamic_cast<quor::SoundBlock*>(scene.ViewAt(1, 2)), nullptr) << "a sound block has its own view";
  // Blocks fill rows 0 to 2, so the slot takes row 3, and its record already carries the column it
  // stands in.
  quor::Block* slot = scene.ViewAt(1, 3, true);
  ASSERT_TRUE(slot != nullptr);
  EXPECT_EQ(slot->data->Column(), 1);
}

// An inner loop with nothing in it and a preview block both count as no content. A preview at
// either end of the loop keeps the bar low even around a real MOVE, and halves its alpha: in the
// last case only the end is starred, and that is enough.
TEST_F(BlocksDrawerTest, ABarTakesTheTallHeightOnlyForRealContent) {
  struct Case {
    const char* program;
    float height;
    float alpha;
  };
  const std::vector<Case> cases = {
      {"START | LOOP_START:a | MOVE | LOOP_END:a", S::kLoopBarHeight, 1},
      {"START | LOOP_START:a | LOOP_START:b | LOOP_END:b | LOOP_END:a", S::kBarHeight, 1},
      {"START | LOOP_START:a | MOVE* | LOOP_END:a", S::kBarHeight, 1},
      {"START | LOOP_START:a* | MOVE | LOOP_END:a*", S::kBarHeight, 0.5f},
      {"START | LOOP_START:a | MOVE | LOOP_END:a*", S::kBarHeight, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    Load(c.program);
    quor::LoopBar* bar = Bar("a");
    ASSERT_TRUE(bar != nullptr);
    EXPECT_EQ(bar->GetRectTransform()->SizeDelta().y, c.height);
    EXPECT_EQ(Alpha(bar->Image()), c.alpha);
  }
}

// A bar needs both markers, but the lone end is still drawn in its column.
TEST_F(BlocksDrawerTest, ALoopEndWithoutItsStartGetsNoBar) {
  Load("START | MOVE | LOOP_END:a");
  EXPECT_TRUE(scene.drawer->Bars.empty());
  EXPECT_TRUE(scene.ViewAt(2, 0) != nullptr);
}

TEST_F(BlocksDrawerTest, EachDrawingReplacesTheViewsAndTheSlotIds) {
  Load("START | MOVE");
  quor::Block* oldSlot = scene.ViewAt(1, 1, true);
  // Copied before the redraw, since the slot view through which the record is reached is destroyed
  // by it.
  auto oldId = oldSlot->data->Id();
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<quor::Block> oldView = scene.ViewAt(1, 0);
  scene.editor->Draw();
  EXPECT_FALSE(oldView) << "the old views are destroyed";
  EXPECT_FALSE(InIds(oldId));
  EXPECT_TRUE(InIds(scene.ViewAt(1, 1, true)->data->Id()));
  EXPECT_EQ(scene.editor->ids.size(), 2u + 2u) << "the loaded START and MOVE, and the two slots";
}

TEST_F(BlocksDrawerTest, APreviewIsHalfTransparent) {
  Load("START | MOVE*");
  EXPECT_EQ(Alpha(scene.ViewAt(1, 0)->Image()), 0.5f);
  EXPECT_EQ(Alpha(scene.ViewAt(0, 0)->Image()), 1.0f);
}

TEST_F(BlocksDrawerTest, ParameterViewsShowTheirRecordAndFollowIt) {
  Load("START | MOVE | LOOP_START:a | LOOP_END:a");
  auto& columns = scene.editor->Program.Columns;
  columns[1]->blocks[0]->MovementType(quor::MovementType::LEFT);
  columns[1]->blocks[0]->Duration(1.5f);
  // The count is set on the end marker in column 3, the view that shows it.
  columns[3]->blocks[0]->LoopCount(4);
  scene.editor->Draw();
  auto* move = dynamic_cast<quor::MovementBlock*>(scene.ViewAt(1, 0));
  ASSERT_TRUE(move != nullptr);
  EXPECT_EQ(move->fields.debugText->Text(), "Move\nLeft");
  EXPECT_EQ(move->fields.durationText->Text(), "1.5s");
  // No redraw follows, so the text can change only through the link between the view and its
  // record.
  move->data->Duration(2);
  EXPECT_EQ(move->fields.durationText->Text(), "2s") << "the view follows its record";
  auto* end = dynamic_cast<quor::LoopEndBlock*>(scene.ViewAt(3, 0));
  ASSERT_TRUE(end != nullptr);
  EXPECT_EQ(end->parameterLook.indexText->Text(), "x4");
  end->data->LoopCount(5);
  EXPECT_EQ(end->parameterLook.indexText->Text(), "x5");
}

TEST_F(BlocksDrawerTest, AnUnknownLedModeIsLoggedAndDrawnAsOffAndTheDrawingFinishes) {
  Load("START | LED | MOVE");
  // The cast puts in a value the drawer does not know. The MOVE after it shows that the drawing
  // carries on, and isBusy that the editor is not left locked.
  scene.editor->Program.Columns[1]->blocks[0]->LedStatus(static_cast<quor::LedStatus>(7));
  scene.editor->Draw();
  EXPECT_TRUE(log.HasError("Not expected LedStatus value: 7"));
  auto* led = dynamic_cast<quor::LedBlock*>(scene.ViewAt(1, 0));
  ASSERT_TRUE(led != nullptr);
  EXPECT_EQ(led->fields.debugText->Text(), "Led Off");
  EXPECT_TRUE(scene.ViewAt(2, 0) != nullptr) << "the columns after it are drawn";
  EXPECT_FALSE(scene.editor->isBusy);
}

TEST_F(BlocksDrawerTest, AMoveOutsideThePictureListsIsLoggedAndShownWithTheFirstPicture) {
  // Three pictures are too few for both values set below, so each of the two lookups runs past its
  // list.
  std::vector<std::shared_ptr<engine::Sprite>> pictures;
  pictures.reserve(3);
  for (int i = 0; i < 3; ++i)
    pictures.push_back(engine::Sprite::FromTexture(engine::Texture::Filled(2, 2, engine::Color::White())));
  // Wraps the MOVE template: the saved builder makes the object, then the wrapper gives its view
  // the short lists. Builder and pictures are captured by value because the wrapper outlives this
  // loop. It must be in place before the drawing that is tested.
  for (auto& t : scene.drawer->fields.blockTemplates) {
    if (t.type != BlockType::MOVE) continue;
    auto build = t.build;
    t.build = [build, pictures](engine::Transform* parent) -> engine::SceneObject& {
      auto& o = build(parent);
      auto* view = o.GetComponent<quor::MovementBlock>();
      view->fields.movements = pictures;
      view->fields.speeds = pictures;
      view->fields.speed = o.GetComponent<engine::Image>();
      return o;
    };
  }
  Load("START | MOVE | LED");
  auto& move = *scene.editor->Program.Columns[1]->blocks[0];
  move.MovementType(quor::MovementType::MEMORY_RIGHT);
  move.Speed(9);
  // Drops what the drawing inside Load may have logged, so that the count of two covers the redraw
  // alone.
  log.Clear();
  scene.editor->Draw();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2) << "one line for the direction, one for the speed";
  auto* view = dynamic_cast<quor::MovementBlock*>(scene.ViewAt(1, 0));
  ASSERT_TRUE(view != nullptr);
  EXPECT_EQ(view->fields.speed->Sprite(), pictures[0]);
  EXPECT_TRUE(scene.ViewAt(2, 0) != nullptr);
}

// Slots do not count towards the extents. The last column is SOUND in column 3, not the trailing
// slot in column 4, and the deepest block is row 2 of column 1, not the slot in row 3 below it.
TEST_F(BlocksDrawerTest, TheExtentsNameStartTheLastColumnAndTheDeepestBlock) {
  Load("START | MOVE LED SOUND | MOVE LED | SOUND");
  auto first = scene.drawer->GetFirstHorizzontally();
  auto last = scene.drawer->GetLastHorizontally();
  auto deepest = scene.drawer->GetLastVertically();
  ASSERT_TRUE(first && last && deepest);
  engine::Vector3 start = scene.ViewAt(0, 0)->GetTransform().Position();
  EXPECT_EQ(first->x, start.x);
  EXPECT_EQ(first->width, S::kBlockWidth);
  EXPECT_EQ(last->x, scene.ViewAt(3, 0)->GetTransform().Position().x);
  EXPECT_EQ(deepest->y, scene.ViewAt(1, 2)->GetTransform().Position().y);
}

}  // namespace
}  // namespace coding_tests
