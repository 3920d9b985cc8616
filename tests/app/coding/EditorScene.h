#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/coding/BlockNames.h"
#include "app/coding/editor/BlocksController.h"
#include "app/coding/editor/BlocksDrawer.h"
#include "app/coding/editor/drag/BlockDragger.h"
#include "app/coding/editor/views/ArmsBlock.h"
#include "app/coding/editor/views/Block.h"
#include "app/coding/editor/views/LedBlock.h"
#include "app/coding/editor/views/LoopBar.h"
#include "app/coding/editor/views/LoopEndBlock.h"
#include "app/coding/editor/views/MovementBlock.h"
#include "app/coding/editor/views/ProgramBlock.h"
#include "app/coding/editor/views/SoundBlock.h"
#include "app/coding/editor/views/StartBlock.h"
#include "app/coding/editor/views/UserArmsBlock.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace coding_tests {

// The sizes the layout tests pin: block views 100 wide and 150 high, drop slots 100 high, bars 10
// high in their template, all pivoted at the middle of their left side.
struct LayoutSizes {
  static constexpr float kBlockWidth = 100, kBlockHeight = 150, kSlotHeight = 100, kBarHeight = 10;
  static constexpr float kDefaultWidth = 160, kLoopStartWidth = 110, kLoopEndWidth = 120;
  static constexpr float kLoopBarWidth = 60, kLoopStartRemaining = 20, kLoopYIncrease = 30, kLoopBarHeight = 40;
};

// A rect under `parent` with an image, pivoted at the middle of its left side.
inline engine::SceneObject& ViewObject(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  auto& rect = engine::CreateRect(name, parent, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, size});
  rect.GetSceneObject().AddComponent<engine::Image>();
  return rect.GetSceneObject();
}

inline engine::RichTextLabel* Label(engine::SceneObject& parent, const std::string& name) {
  auto& rect = engine::CreateRect(name, &parent.GetTransform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto& label = rect.GetSceneObject().AddComponent<engine::RichTextLabel>();
  label.RaycastTarget(false);
  return &label;
}

// A view template of one kind: the view class of that kind on an image, with its labels.
inline engine::Template ViewTemplate(quor::BlockType type) {
  return [type](engine::Transform* parent) -> engine::SceneObject& {
    using quor::BlockType;
    float height = type == BlockType::INVISIBLE ? LayoutSizes::kSlotHeight : LayoutSizes::kBlockHeight;
    auto& o = ViewObject(quor::TypeName(type), parent, {LayoutSizes::kBlockWidth, height});
    auto parameters = [&o](quor::ParameterBlock& view) {
      view.parameterLook.indexText = Label(o, "index");
      view.parameterLook.debugText = Label(o, "debug");
    };
    quor::Block* view = nullptr;
    switch (type) {
      case BlockType::START: view = &o.AddComponent<quor::StartBlock>(); break;
      case BlockType::MOVE:
        view = &o.AddComponent<quor::MovementBlock>([&o](quor::MovementBlock& m) {
          m.fields.durationText = Label(o, "duration");
          m.fields.debugText = Label(o, "debug");
        });
        break;
      case BlockType::LED:
        view = &o.AddComponent<quor::LedBlock>([&o](quor::LedBlock& l) { l.fields.debugText = Label(o, "debug"); });
        break;
      case BlockType::ARMS: view = &o.AddComponent<quor::ArmsBlock>(parameters); break;
      case BlockType::USER_ARMS: view = &o.AddComponent<quor::UserArmsBlock>(parameters); break;
      case BlockType::PROGRAM: view = &o.AddComponent<quor::ProgramBlock>(parameters); break;
      case BlockType::LOOP_END: view = &o.AddComponent<quor::LoopEndBlock>(parameters); break;
      case BlockType::SOUND: view = &o.AddComponent<quor::SoundBlock>(); break;
      default: view = &o.AddComponent<quor::Block>(); break;
    }
    view->holder.type = type;
    // Placed blocks can be picked up; START is never dragged and the drop looks through it.
    if (type == BlockType::START) {
      o.Tag("start");
    } else if (type != BlockType::INVISIBLE) {
      o.AddComponent<quor::BlockDragger>();
    }
    view->look.defaultColor = engine::Color::White();
    view->look.inactiveColor = {0.25f, 0.25f, 0.25f, 1};
    return o;
  };
}

// The editor's part of the coding scene on a canvas of its own: the layout with a template for
// every kind and a bar template, and the editor itself.
struct EditorScene {
  engine::SceneObject* canvas = nullptr;
  engine::SceneObject* content = nullptr;
  quor::BlocksDrawer* drawer = nullptr;
  quor::BlocksController* editor = nullptr;

  static engine::Template BarTemplate() {
    return [](engine::Transform* parent) -> engine::SceneObject& {
      auto& o = ViewObject("bar", parent, {10, LayoutSizes::kBarHeight});
      auto& inner = ViewObject("inner", &o.GetTransform(), {10, LayoutSizes::kBarHeight});
      o.AddComponent<quor::LoopBar>([&inner](quor::LoopBar& bar) {
        bar.fields.childImage = inner.GetComponent<engine::Image>();
        bar.fields.inactiveColor = {0.25f, 0.25f, 0.25f, 1};
      });
      return o;
    };
  }

  // Builds the objects; the editor draws its first program at the next frame's start-up.
  void Build(bool memo) {
    engine::ConstructionScope scope;
    canvas = &engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    content = &engine::CreateRect("content", &canvas->GetTransform(),
                                  {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {100, 0}, {2000, 400}})
                   .GetSceneObject();
    drawer = &content->AddComponent<quor::BlocksDrawer>([](quor::BlocksDrawer& d) {
      d.fields.defaultWidth = LayoutSizes::kDefaultWidth;
      d.fields.loopStartWidth = LayoutSizes::kLoopStartWidth;
      d.fields.loopEndWidth = LayoutSizes::kLoopEndWidth;
      d.fields.loopBarWidth = LayoutSizes::kLoopBarWidth;
      d.fields.loopStartRemaining = LayoutSizes::kLoopStartRemaining;
      d.fields.loopYIncrease = LayoutSizes::kLoopYIncrease;
      d.fields.loopBarHeight = LayoutSizes::kLoopBarHeight;
      d.fields.barTemplate = BarTemplate();
      using quor::BlockType;
      for (BlockType t :
           {BlockType::START, BlockType::INVISIBLE, BlockType::MOVE, BlockType::SOUND, BlockType::LED, BlockType::ARMS,
            BlockType::LOOP_START, BlockType::LOOP_END, BlockType::PROGRAM, BlockType::USER_ARMS,
            BlockType::MEMORY_SOUND, BlockType::MEMORY_LED, BlockType::MEMORY_ARMS, BlockType::MEMORY_MOVEMENT})
        d.fields.blockTemplates.push_back({t, ViewTemplate(t)});
    });
    editor = &engine::CurrentWorld().CreateObject("editor").AddComponent<quor::BlocksController>(
        [memo](quor::BlocksController& c) { c.IsInMemo(memo); });
  }

  // The program as text: columns split by " | ", blocks of a column by spaces, a preview marked
  // with "*", loop markers followed by ":" and their id.
  static std::string Describe(const std::vector<std::shared_ptr<quor::ColumnData>>& columns) {
    std::string text;
    for (const auto& column : columns) {
      if (column->blocks.empty()) continue;
      if (!text.empty()) text += " | ";
      std::string blocks;
      for (const auto& b : column->blocks) {
        if (!blocks.empty()) blocks += " ";
        blocks += quor::TypeName(b->Type());
        if (b->Type() == quor::BlockType::LOOP_START || b->Type() == quor::BlockType::LOOP_END)
          blocks += ":" + b->Id().value_or("");
        if (b->IsPreview()) blocks += "*";
      }
      text += blocks;
    }
    return text;
  }
  std::string Program() const { return Describe(editor->Program.Columns); }

  // The view drawn for the block at (column, row), or for a drop slot there; null when none.
  quor::Block* ViewAt(int column, int row, bool slot = false) const {
    for (const auto& v : drawer->Children)
      if (v && v->data->Column() == column && v->data->Row() == row &&
          (v->data->Type() == quor::BlockType::INVISIBLE) == slot)
        return v.Get();
    return nullptr;
  }
};

}  // namespace coding_tests
