#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/coding/ProgramData.h"
#include "app/coding/editor/views/Block.h"
#include "app/coding/editor/views/LoopBar.h"
#include "app/foundation/binding/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/Rect.h"

namespace engine {
class RectTransform;
}

namespace quor {

// Draws the edited program as a strip of columns: each column a stack of block views, a bar between
// each loop's markers, and empty drop slots where a dragged block can go besides the blocks. The
// whole picture is rebuilt from the column list at every commit of the editor; there is no partial
// update. Every view and bar is put behind what was drawn before it, so earlier columns lie in
// front of later ones and row 0 in front of the rows below, which is the order the pointer's hit
// test meets them.
class BlocksDrawer : public Lumard::Binding::Singleton<BlocksDrawer> {
 public:
  // A view template and the kind of block it draws.
  struct BlockTemplate {
    BlockType type = BlockType::NONE;
    engine::Template build;
  };

  struct Fields {
    // The play character, kept behind all views (may be absent).
    engine::Ref<engine::Transform> playAnimation;
    float loopBarWidth = 60;
    float loopBarHeight = 40;
    float loopYIncrease = 0;
    float loopStartWidth = 110;
    float loopStartRemaining = 20;
    float loopEndWidth = 110;
    float defaultWidth = 160;
    // Vertical overlap of stacked blocks: row r sits at (stackYOffset - h) * r.
    float stackYOffset = 64;
    engine::Template barTemplate;
    std::vector<BlockTemplate> blockTemplates;
  };
  Fields fields;

  // The views of the current drawing, drop slots included, and its loop bars.
  std::vector<engine::Ref<Block>> Children;
  std::vector<engine::Ref<LoopBar>> Bars;

  // Rebuilds the picture from `columns`, removing their empty columns in place, and records the
  // drop slots' ids in `ids`.
  void Draw(std::vector<std::shared_ptr<ColumnData>>& columns, std::vector<std::string>& ids);
  // Destroys the previous drawing, taking its drop slots' ids out of `ids`.
  void ClearData(std::vector<std::string>& ids);
  // Draws one column and, below it, the slot for a new last row where the column can take one.
  void DrawColumn(ColumnData& data, std::vector<std::shared_ptr<ColumnData>>& columns, std::vector<std::string>& ids,
                  int column);
  // Draws one block at (column, row), and the bar when it closes a loop.
  void DrawBlock(const std::shared_ptr<BlockData>& data, std::vector<std::shared_ptr<ColumnData>>& columns, int row,
                 int column);
  // Takes a view out of Children without destroying it (a picked-up block that is being dragged).
  void RemoveBlock(Block& view);

  // The world rectangles (x, y of the pivot; width and height scaled) the pan's limits use: the
  // START view, the last column's row-0 view, and the last view of the longest column. Empty when
  // the view is not drawn.
  std::optional<engine::Rect> GetFirstHorizzontally() const;
  std::optional<engine::Rect> GetLastHorizontally() const;
  std::optional<engine::Rect> GetLastVertically() const;

  void CopyEditorFields(const engine::Component& source) override {
    Singleton::CopyEditorFields(source);
    fields = static_cast<const BlocksDrawer&>(source).fields;
  }

 protected:
  void SuccessfulAwake() override;

 private:
  Block* MakeView(const std::shared_ptr<BlockData>& data);
  Block* MakeSlot(int column, int row, float y, std::vector<std::string>& ids);
  std::optional<engine::Rect> WorldRectOf(const BlockData* record) const;

  engine::Ref<engine::Transform> transform_;
  float currentX_ = 0;
  BlockType lastType_ = BlockType::INVISIBLE;
};

}  // namespace quor
