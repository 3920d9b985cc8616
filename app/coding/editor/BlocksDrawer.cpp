/*
 * Lays the columns out from left to right along one running x, currentX_, and makes their block
 * views, drop slots and loop bars. Draw clears the old picture first. Drawing a column's blocks
 * writes their place into their records and leaves the last one's type in lastType_, which decides
 * the slot below and the step to the next column. A loop's bar is made with its end marker, once
 * the start view exists. The rectangle getters go from the edited program's records to the views
 * drawn for them.
 */
#include "app/coding/editor/BlocksDrawer.h"

#include <algorithm>
#include <cstdlib>

#include "app/coding/editor/BlocksController.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace quor {

using engine::Log;

namespace {

engine::RectTransform* RectOf(engine::Component& c) { return c.GetSceneObject().GetRectTransform(); }

float Width(engine::Component& c) {
  auto* rect = RectOf(c);
  return rect ? rect->GetRect().width : 0;
}
float Height(engine::Component& c) {
  auto* rect = RectOf(c);
  return rect ? rect->GetRect().height : 0;
}
engine::Vector2 Position(engine::Component& c) {
  auto* rect = RectOf(c);
  return rect ? rect->AnchoredPosition() : engine::Vector2{};
}
void Place(engine::Component& c, float x, float y) {
  if (auto* rect = RectOf(c)) rect->AnchoredPosition({x, y});
}

bool IsMarker(BlockType type) { return type == BlockType::LOOP_START || type == BlockType::LOOP_END; }

}  // namespace

void BlocksDrawer::SuccessfulAwake() {
  transform_ = &GetTransform();
  Children.clear();
  Bars.clear();
}

// Only the slots' ids leave `ids`, because Draw makes new slots with new ids; those of program
// blocks stay. A view taken out by RemoveBlock is no longer in Children and so survives this.
void BlocksDrawer::ClearData(std::vector<std::string>& ids) {
  Log::Info("Clearing data.");
  for (const auto& view : Children) {
    if (!view) continue;
    if (view->data->Type() == BlockType::INVISIBLE) {
      auto it = std::find(ids.begin(), ids.end(), view->data->Id().value_or(""));
      if (it != ids.end()) ids.erase(it);
    }
    engine::Destroy(view->GetSceneObject());
  }
  for (const auto& bar : Bars)
    if (bar) engine::Destroy(bar->GetSceneObject());
  Children.clear();
  Bars.clear();
}

void BlocksDrawer::Draw(std::vector<std::shared_ptr<ColumnData>>& columns, std::vector<std::string>& ids) {
  ClearData(ids);
  Log::Info("Drawing.");
  // This must come before the columns are numbered, so that the indices have no gaps and the bar
  // code can read the front block of a column between two markers.
  std::erase_if(columns, [](const std::shared_ptr<ColumnData>& c) { return !c || c->blocks.empty(); });
  currentX_ = 0;
  for (size_t i = 0; i < columns.size(); ++i) DrawColumn(*columns[i], columns, ids, static_cast<int>(i));
  if (Block* slot = MakeSlot(static_cast<int>(columns.size()), 0, 0, ids)) Place(*slot, currentX_, 0);
  lastType_ = BlockType::INVISIBLE;
  // Each new view was put first among its siblings, so the character has to be put there last to
  // end up behind them.
  if (fields.playAnimation) fields.playAnimation->SetAsFirstSibling();
}

void BlocksDrawer::DrawColumn(ColumnData& data, std::vector<std::shared_ptr<ColumnData>>& columns,
                              std::vector<std::string>& ids, int column) {
  for (size_t r = 0; r < data.blocks.size(); ++r) DrawBlock(data.blocks[r], columns, static_cast<int>(r), column);
  // DrawBlock sets this even when no view could be made, so the column still takes up its width.
  BlockType t = lastType_;
  if (t == BlockType::START || t == BlockType::INVISIBLE) {
    currentX_ += fields.defaultWidth;
    return;
  }
  if (t != BlockType::LOOP && !IsMarker(t)) {
    auto n = static_cast<int>(data.blocks.size());
    // Rows count from 0, so below two blocks the slot is row 2 and, at a height of 100, sits at y
    // -200. It is placed again here because its height is known only once the view exists.
    if (Block* slot = MakeSlot(column, n, 0, ids)) Place(*slot, currentX_, -static_cast<float>(n) * Height(*slot));
  }
  if (t == BlockType::LOOP_END) {
    currentX_ += fields.loopEndWidth;
  } else if (t == BlockType::LOOP_START) {
    currentX_ += fields.loopStartWidth;
  } else {
    currentX_ += fields.defaultWidth;
  }
}

Block* BlocksDrawer::MakeView(const std::shared_ptr<BlockData>& data) {
  auto found = std::find_if(fields.blockTemplates.begin(), fields.blockTemplates.end(),
                            [&](const BlockTemplate& t) { return t.type == data->Type() && t.build; });
  if (found == fields.blockTemplates.end()) {
    Log::Error("No view template for blocks of kind {}.", static_cast<int>(data->Type()));
    return nullptr;
  }
  auto& object = engine::Instantiate(found->build, transform_.Get());
  Block* view = object.GetComponent<Block>();
  if (!view) {
    Log::Error("The view template for blocks of kind {} makes no block view.", static_cast<int>(data->Type()));
    engine::Destroy(object);
    return nullptr;
  }
  view->Initialize(data);
  object.GetTransform().SetAsFirstSibling();
  return view;
}

// The slot's record is in no program column; ClearData later finds its id in `ids` through the
// INVISIBLE type.
Block* BlocksDrawer::MakeSlot(int column, int row, float y, std::vector<std::string>& ids) {
  auto record = std::make_shared<BlockData>();
  record->Id(BlockData::NewId());
  record->Type(BlockType::INVISIBLE);
  record->Column(column);
  record->Row(row);
  Block* slot = MakeView(record);
  if (!slot) return nullptr;
  Place(*slot, currentX_, y);
  ids.push_back(*record->Id());
  Children.emplace_back(slot);
  return slot;
}

void BlocksDrawer::DrawBlock(const std::shared_ptr<BlockData>& data, std::vector<std::shared_ptr<ColumnData>>& columns,
                             int row, int column) {
  data->Row(row);
  data->Column(column);
  Block* view = MakeView(data);
  lastType_ = data->Type();
  if (!view) return;
  float h = Height(*view);
  if (IsMarker(data->Type())) {
    Place(*view, currentX_, fields.loopYIncrease - h * static_cast<float>(row));
  } else {
    // With the default stackYOffset of 64 and a view 100 high, row 2 sits at (64 - 100) * 2 = -72.
    Place(*view, currentX_, (fields.stackYOffset - h) * static_cast<float>(row));
  }
  if (row == 0 && data->Type() == BlockType::LOOP_END) {
    // The end view joins Children only at the end of this method, so the search by the shared id
    // does not find the end view itself.
    auto start = std::find_if(Children.begin(), Children.end(),
                              [&](const engine::Ref<Block>& v) { return v && v->data->Id() == data->Id(); });
    if (start != Children.end() && fields.barTemplate) {
      Block& startView = **start;
      auto& barObject = engine::Instantiate(fields.barTemplate, transform_.Get());
      LoopBar* bar = barObject.GetComponent<LoopBar>();
      if (bar) {
        float left = Position(startView).x + Width(startView);
        auto* rect = RectOf(*bar);
        Place(*bar, left, Height(startView) * 0.5f + fields.loopYIncrease);
        // With the default widths and a start view 110 wide at x 160, an empty loop's end is at
        // 160 + 80 + 110 = 350, so the bar begins at 270 and is 80 wide.
        if (rect) rect->SizeDelta({currentX_ - left, rect->SizeDelta().y});
        barObject.GetTransform().SetAsFirstSibling();
        int startColumn = startView.data->Column();
        const BlockData* startRecord = startColumn >= 0 && static_cast<size_t>(startColumn) < columns.size() &&
                                               !columns[static_cast<size_t>(startColumn)]->blocks.empty()
                                           ? columns[static_cast<size_t>(startColumn)]->blocks.front().get()
                                           : startView.data.get();
        if (data->IsPreview() || startRecord->IsPreview()) {
          if (auto* image = bar->Image()) {
            engine::Color c = image->Color();
            c.a = 0.5f;
            image->Color(c);
          }
        } else if (column - startColumn > 1) {
          // For a start in column 1 and an end in column 4, columns 2 and 3 are checked. The bar
          // takes loopBarHeight only if neither begins with a preview and at least one begins with
          // something other than a marker; otherwise it keeps the template's height.
          bool previewInside = false;
          bool allMarkers = true;
          for (int c = startColumn + 1; c < column; ++c) {
            const auto& head = columns[static_cast<size_t>(c)]->blocks.front();
            previewInside = previewInside || head->IsPreview();
            allMarkers = allMarkers && IsMarker(head->Type());
          }
          if (!previewInside && !allMarkers && rect) rect->SizeDelta({rect->SizeDelta().x, fields.loopBarHeight});
        }
        bar->Id = data->Id().value_or("");
        // Directly behind the start view; an empty loop's bar then stands right in front of its end
        // view, and only that bar's inner image takes the pointer.
        int startIndex = startView.GetTransform().GetSiblingIndex();
        // The bar is at index 0 here, so taking it out moves the start view down by one, and
        // startIndex - 1 lands just behind it. In an empty loop, bar, end, start (indices 0, 1, 2)
        // becomes end, bar, start, and the test below sees 1 == 0 + 1; a block view between the
        // markers makes it false.
        barObject.GetTransform().SetSiblingIndex(startIndex - 1);
        bool emptyLoop = barObject.GetTransform().GetSiblingIndex() == view->GetTransform().GetSiblingIndex() + 1;
        if (bar->fields.childImage) bar->fields.childImage->RaycastTarget(emptyLoop);
        Bars.emplace_back(bar);
      } else {
        engine::Destroy(barObject);
      }
    }
  } else if (row == 0 && data->Type() == BlockType::LOOP_START) {
    // Looks for the column headed by the loop's other half. If it is adjacent, 60 + 20 = 80 by
    // default is added as room for the bar; the start view is already placed, so only what follows
    // moves.
    int p = -1;
    for (size_t i = 0; i < columns.size() && p < 0; ++i) {
      const auto& blocks = columns[i]->blocks;
      if (!blocks.empty() && blocks.front()->Id() == data->Id() && blocks.front()->Type() != data->Type())
        p = static_cast<int>(i);
    }
    if (p != -1 && std::abs(p - column) <= 1) currentX_ += fields.loopBarWidth + fields.loopStartRemaining;
  }
  Children.emplace_back(view);
}

void BlocksDrawer::RemoveBlock(Block& view) {
  std::erase_if(Children, [&](const engine::Ref<Block>& v) { return v.Get() == &view; });
}

std::optional<engine::Rect> BlocksDrawer::WorldRectOf(const BlockData* record) const {
  if (!record) return std::nullopt;
  for (const auto& view : Children) {
    // The two markers of a loop share an id, so the type has to match as well.
    if (!view || view->data->Id() != record->Id() || view->data->Type() != record->Type()) continue;
    auto* rect = view->GetSceneObject().GetRectTransform();
    if (!rect) return std::nullopt;
    engine::Vector3 p = rect->Position();
    engine::Vector3 s = rect->LossyScale();
    return engine::Rect(p.x, p.y, rect->GetRect().width * s.x, rect->GetRect().height * s.y);
  }
  return std::nullopt;
}

namespace {
const std::vector<std::shared_ptr<ColumnData>>* EditedColumns() {
  auto* editor = BlocksController::Instance();
  return editor ? &editor->Program.Columns : nullptr;
}
}  // namespace

std::optional<engine::Rect> BlocksDrawer::GetFirstHorizzontally() const {
  const auto* columns = EditedColumns();
  if (!columns || columns->empty() || columns->front()->blocks.empty()) return std::nullopt;
  return WorldRectOf(columns->front()->blocks.front().get());
}

std::optional<engine::Rect> BlocksDrawer::GetLastHorizontally() const {
  // Reads the program and not Children, so the trailing drop slot does not count as the last
  // column.
  const auto* columns = EditedColumns();
  if (!columns || columns->empty() || columns->back()->blocks.empty()) return std::nullopt;
  return WorldRectOf(columns->back()->blocks.front().get());
}

std::optional<engine::Rect> BlocksDrawer::GetLastVertically() const {
  const auto* columns = EditedColumns();
  if (!columns || columns->empty()) return std::nullopt;
  const ColumnData* longest = nullptr;
  // The strict comparison keeps the first of equally long columns: with lengths 1, 3 and 3 the
  // second column is taken.
  for (const auto& c : *columns)
    if (!longest || c->blocks.size() > longest->blocks.size()) longest = c.get();
  if (!longest || longest->blocks.empty()) return std::nullopt;
  return WorldRectOf(longest->blocks.back().get());
}

}  // namespace quor
