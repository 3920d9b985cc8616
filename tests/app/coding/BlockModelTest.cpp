/*
 * Checks the data record behind one block: its defaults, its change announcements, its ids and the
 * deep copy of a column list. Announcements connects to a block and keeps the announced property
 * names in order, so a test can compare a run of setter calls with one list. The clone test fills
 * a source with values that differ from the defaults, so a field that is not carried over shows
 * up.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/coding/BlockData.h"
#include "app/coding/ProgrammingUtilities.h"

namespace coding_tests {
namespace {

using quor::BlockData;
using quor::BlockType;

// Keeps the names a block announced.
struct Announcements {
  explicit Announcements(BlockData& block) {
    // The handler holds this, so the object must stay where it was built while it is connected.
    connection = block.PropertyChanged.Connect(
        [this](Lumard::Binding::IPlainPropertyNotify*, const Lumard::Binding::PropertyChangedEventArgs& e) {
          names.push_back(e.PropertyName);
        });
  }
  // Declared before the connection and so destroyed after it: the handler is cut off while the
  // list still exists.
  std::vector<std::string> names;
  engine::ScopedConnection connection;
};

TEST(BlockModelTest, ANewBlockHasTheDocumentedDefaults) {
  BlockData block;
  EXPECT_FALSE(block.Id().has_value());
  EXPECT_EQ(block.Type(), BlockType::START);
  EXPECT_EQ(block.MovementType(), quor::MovementType::BACKWARD);
  EXPECT_EQ(block.UserActionType(), quor::UserActionType::BASKETBALL);
  EXPECT_FALSE(block.ActionId().has_value());
  // Together with ArmsClosed being false, this is the value the clone test expects a copy to fall
  // back to.
  EXPECT_EQ(block.LedType(), quor::LedType::GREEN);
  EXPECT_EQ(block.LedStatus(), quor::LedStatus::Off);
  EXPECT_FALSE(block.ArmsClosed());
  EXPECT_EQ(block.Duration(), 1.0f);
  EXPECT_EQ(block.Speed(), 3);
  EXPECT_EQ(block.LoopCount(), 1);
  EXPECT_FALSE(block.ProgramName().has_value());
  EXPECT_FALSE(block.IsPreview());
  // Places in a program count from 0, so -1 cannot be mistaken for one.
  EXPECT_EQ(block.Column(), -1);
  EXPECT_EQ(block.Row(), -1);
}

TEST(BlockModelTest, ASetterAnnouncesItsPropertyOnlyWhenTheValueChanges) {
  BlockData block;
  Announcements seen(block);
  // These three calls set the defaults again, so nothing may be announced.
  block.Duration(1.0f);
  block.Speed(3);
  block.Id(std::nullopt);
  EXPECT_TRUE(seen.names.empty());
  block.Duration(2.0f);
  block.Id(std::string());  // an empty text is not the same as none
  block.Id(std::string());
  block.Type(BlockType::MOVE);
  block.Row(0);
  // The second empty id is missing from the list because it equals the first. The order is that of
  // the calls.
  EXPECT_EQ(seen.names, (std::vector<std::string>{"Duration", "Id", "Type", "Row"}));
}

TEST(BlockModelTest, NewIdsAreLowerCaseGuidsAndDiffer) {
  std::string a = BlockData::NewId();
  // regex_match has to cover the whole text, so braces, spaces or upper-case digits would fail.
  EXPECT_TRUE(std::regex_match(a, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << a;
  EXPECT_NE(a, BlockData::NewId());
}

TEST(BlockModelTest, ADeepCloneSharesNoRecordKeepsLoopIdsAndResetsThePanelColour) {
  auto start = std::make_shared<BlockData>();
  start->Id("loop");
  start->Type(BlockType::LOOP_START);
  auto end = std::make_shared<BlockData>();
  end->Id("loop");
  end->Type(BlockType::LOOP_END);
  end->LoopCount(4);
  auto led = std::make_shared<BlockData>();
  led->Type(BlockType::LED);
  led->LedType(quor::LedType::RED);
  led->LedStatus(quor::LedStatus::Flash);
  led->ArmsClosed(true);
  led->Duration(2.5f);
  led->ActionId("LeftHook");
  led->ProgramName("P");
  led->IsPreview(true);
  // Deliberately not the block's real column, which is 1: the copy has to carry the stored number
  // over and not work it out anew.
  led->Column(2);
  led->Row(1);
  std::vector<std::shared_ptr<quor::ColumnData>> source = {std::make_shared<quor::ColumnData>(),
                                                           std::make_shared<quor::ColumnData>()};
  source[0]->blocks = {start};
  source[1]->blocks = {end, led};

  auto copy = quor::ProgrammingUtilities::DeepCloneColumns(source);
  ASSERT_EQ(copy.size(), 2u);
  ASSERT_EQ(copy[1]->blocks.size(), 2u);
  EXPECT_NE(copy[0].get(), source[0].get());
  EXPECT_NE(copy[1]->blocks[0].get(), end.get());
  // The shared id is what pairs a loop's start with its end; a fresh id for each copied block
  // would part them.
  EXPECT_EQ(copy[0]->blocks[0]->Id(), copy[1]->blocks[0]->Id());
  EXPECT_EQ(copy[1]->blocks[0]->LoopCount(), 4);
  const BlockData& c = *copy[1]->blocks[1];
  // The source had RED and closed arms, so these two show a real reset, while the fields below
  // must keep what was set.
  EXPECT_EQ(c.LedType(), quor::LedType::GREEN);
  EXPECT_FALSE(c.ArmsClosed());
  EXPECT_EQ(c.LedStatus(), quor::LedStatus::Flash);
  EXPECT_EQ(c.Duration(), 2.5f);
  EXPECT_EQ(c.ActionId(), "LeftHook");
  EXPECT_EQ(c.ProgramName(), "P");
  EXPECT_TRUE(c.IsPreview());
  EXPECT_EQ(c.Column(), 2);
  EXPECT_EQ(c.Row(), 1);

  // Writing to the copy must not reach the source, which still reads 4.
  copy[1]->blocks[0]->LoopCount(9);
  EXPECT_EQ(end->LoopCount(), 4);
}

}  // namespace
}  // namespace coding_tests
