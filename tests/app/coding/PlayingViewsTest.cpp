/*
 * Checks how the editor's block views follow a running program: the active block keeps its default
 * colour, the others take the inactive one, and all return to the default when the run ends. The
 * constructor loads START, a half-second MOVE and an LED block; each test starts the run through
 * PlayProgram and steps time until the runner reports the wanted block. Colours are then read from
 * the views at columns 1 and 2.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app/coding/EditorFixture.h"
#include "tests/app/coding/RunnerFixture.h"

namespace coding_tests {
namespace {

using quor::BlockType;

// The editor on the connected simulated robot, with the runner.
class PlayingViewsTest : public Runner {
 protected:
  PlayingViewsTest() {
    scene.Build(false);
    player.Step();
    quor::ProgramData program;
    program.Columns = Parse("START | MOVE | LED");
    program.Columns[1]->blocks[0]->MovementType(quor::MovementType::FORWARD);
    program.Columns[1]->blocks[0]->Duration(0.5f);
    program.Columns[2]->blocks[0]->LedStatus(quor::LedStatus::On);
    scene.editor->SetData(program);
  }
  // False also for a column without a view or image, so Dimmed and Lit are not opposites: both can
  // be false.
  bool Dimmed(int column) const {
    auto* view = scene.ViewAt(column, 0);
    return view && view->Image() && view->Image()->Color() == view->look.inactiveColor;
  }
  bool Lit(int column) const {
    auto* view = scene.ViewAt(column, 0);
    return view && view->Image() && view->Image()->Color() == view->look.defaultColor;
  }
  // Looks for a type, not a certain block, which is enough because the loaded program has each
  // type once.
  bool Active(BlockType type) const {
    for (const auto& b : runner->ActiveBlocks())
      if (b->Type() == type) return true;
    return false;
  }

  EditorScene scene;
};

TEST_F(PlayingViewsTest, ThePlayingBlockKeepsItsLookWhileTheOthersDimAndAllReturnAfterTheRun) {
  scene.editor->PlayProgram();
  ASSERT_TRUE(player.StepUntil([&] { return Active(BlockType::MOVE); }, 200)) << "the MOVE block never started";
  EXPECT_TRUE(Lit(1));
  EXPECT_TRUE(Dimmed(2));
  ASSERT_TRUE(player.StepUntil([&] { return sim->State().leftWheel != 0; }, 100)) << "the wheels never turned";
  ASSERT_TRUE(player.StepUntil([&] { return Active(BlockType::LED); }, 200));
  EXPECT_TRUE(Dimmed(1));
  EXPECT_TRUE(Lit(2));
  ASSERT_TRUE(player.StepUntil([&] { return !runner->IsPlaying(); }, 300)) << "the run never ended";
  // The runner has just stopped playing; one more step gives the views time to take their colours
  // back.
  player.Step();
  EXPECT_TRUE(Lit(1));
  EXPECT_TRUE(Lit(2));
}

TEST_F(PlayingViewsTest, ATapOnStartWhileAProgramPlaysStopsIt) {
  scene.editor->PlayProgram();
  ASSERT_TRUE(player.StepUntil([&] { return Active(BlockType::MOVE); }, 200));
  // The same call that started the run now asks it to stop. The MOVE column is active at this
  // point, so the LED column is still to come.
  scene.editor->PlayProgram();
  ASSERT_TRUE(player.StepUntil([&] { return !runner->IsPlaying(); }, 200));
  EXPECT_FALSE(Active(BlockType::LED)) << "the LED column never started";
  player.Step();
  EXPECT_TRUE(Lit(1));
  EXPECT_TRUE(Lit(2));
}

TEST_F(PlayingViewsTest, ARunThatEndsWithoutFinishingStillRestoresTheLook) {
  scene.editor->PlayProgram();
  ASSERT_TRUE(player.StepUntil([&] { return Active(BlockType::MOVE); }, 200));
  ASSERT_TRUE(Dimmed(2));
  // Destroying the player's object ends the run midway, so the views must recover without the run
  // reaching its last column.
  engine::Destroy(*playerObject);
  player.StepSeconds(0.06);
  EXPECT_TRUE(Lit(1));
  EXPECT_TRUE(Lit(2)) << "the views are not left dimmed when the run is cut short";
}

}  // namespace
}  // namespace coding_tests
