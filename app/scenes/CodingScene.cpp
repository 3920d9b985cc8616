#include "app/scenes/CodingScene.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/coding/BlockNames.h"
#include "app/coding/ProgramPlayer.h"
#include "app/coding/editor/BlocksController.h"
#include "app/coding/editor/BlocksDrawer.h"
#include "app/coding/editor/drag/BinZone.h"
#include "app/coding/editor/drag/BlockDragger.h"
#include "app/coding/editor/drag/ArmsBlockSpawner.h"
#include "app/coding/editor/drag/LedBlockSpawner.h"
#include "app/coding/editor/drag/MovementBlockSpawner.h"
#include "app/coding/editor/drag/ProgramBlockSpawner.h"
#include "app/coding/editor/drag/SpawnerDragger.h"
#include "app/coding/editor/drag/SpawnersDrawer.h"
#include "app/coding/editor/drag/SpawnersHolder.h"
#include "app/coding/editor/views/ArmsBlock.h"
#include "app/coding/editor/views/BlockClicker.h"
#include "app/coding/editor/views/BlocksPanGesture.h"
#include "app/coding/editor/views/LedBlock.h"
#include "app/coding/editor/views/LoopBar.h"
#include "app/coding/editor/views/LoopEndBlock.h"
#include "app/coding/editor/views/MovementBlock.h"
#include "app/coding/editor/views/ProgramBlock.h"
#include "app/coding/editor/views/SoundBlock.h"
#include "app/coding/editor/views/StartBlock.h"
#include "app/coding/editor/views/UserArmsBlock.h"
#include "app/coding/kit/UIAnimator.h"
#include "app/coding/screen/CodingController.h"
#include "app/coding/screen/CodingManager.h"
#include "app/coding/screen/InfoPopupCloser.h"
#include "app/coding/screen/LoadPopupCloser.h"
#include "app/coding/screen/SavePopupCloser.h"
#include "app/scenes/CodingParameterPopups.h"
#include "app/scenes/CodingPopups.h"
#include "app/scenes/UiParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

namespace {

// The screen's reference size (landscape) and the sizes of a block view, a drop slot and a bar.
constexpr engine::Vector2 kReference{1920, 1080};
constexpr float kBlockWidth = 120, kBlockHeight = 120, kSlotHeight = 100, kBarHeight = 16;
constexpr float kSpawnerStep = 150;

const engine::Color kPanel{0.14f, 0.17f, 0.24f, 1};
const engine::Color kInactive{0.4f, 0.4f, 0.45f, 1};
const engine::Color kText{1, 1, 1, 1};

// The colour of a block kind, shared by its views and its palette spawner.
engine::Color KindColor(BlockType type) {
  switch (type) {
    case BlockType::START: return {0.3f, 0.75f, 0.35f, 1};
    case BlockType::MOVE: return {0.25f, 0.55f, 0.95f, 1};
    case BlockType::LED: return {0.95f, 0.75f, 0.2f, 1};
    case BlockType::ARMS:
    case BlockType::USER_ARMS: return {0.9f, 0.4f, 0.35f, 1};
    case BlockType::LOOP:
    case BlockType::LOOP_START:
    case BlockType::LOOP_END: return {0.65f, 0.45f, 0.9f, 1};
    case BlockType::PROGRAM: return {0.3f, 0.8f, 0.8f, 1};
    // A drop slot is a faint outline: it shows where a block can go without hiding what lies behind.
    case BlockType::INVISIBLE: return {1, 1, 1, 0.12f};
    default: return {0.6f, 0.6f, 0.6f, 1};
  }
}

// A rect under `parent` pivoted at the middle of its left side, as the layout places views.
engine::SceneObject& LeftPivoted(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  return engine::CreateRect(name, parent, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, size}).GetSceneObject();
}

// A label filling `o` that lets pointer events through to the block.
engine::RichTextLabel* BlockLabel(engine::SceneObject& o, const char* name, engine::Vector2 min, engine::Vector2 max,
                                  float size) {
  auto& label = ui::Label(ui::Box(name, o.GetTransform(), min, max), "", size, kText);
  return &label;
}

// The view template of one block kind: an image of the kind's colour, the view class of the kind
// with its labels, a dragger for placed blocks and the tap that plays or opens the parameters.
engine::Template ViewTemplate(BlockType type) {
  return [type](engine::Transform* parent) -> engine::SceneObject& {
    const float height = type == BlockType::INVISIBLE ? kSlotHeight : kBlockHeight;
    auto& o = LeftPivoted(TypeName(type), parent, {kBlockWidth, height});
    o.AddComponent<engine::Image>([type](engine::Image& i) { i.Color(KindColor(type)); });
    auto parameters = [&o](ParameterBlock& view) {
      view.parameterLook.indexText = BlockLabel(o, "Index", {0, 0}, {1, 0.4f}, 26);
      view.parameterLook.debugText = BlockLabel(o, "Name", {0, 0.4f}, {1, 1}, 22);
    };
    Block* view = nullptr;
    switch (type) {
      case BlockType::START: view = &o.AddComponent<StartBlock>(); break;
      case BlockType::MOVE:
        view = &o.AddComponent<MovementBlock>([&o](MovementBlock& m) {
          m.fields.durationText = BlockLabel(o, "Duration", {0, 0}, {1, 0.4f}, 26);
          m.fields.debugText = BlockLabel(o, "Name", {0, 0.4f}, {1, 1}, 22);
        });
        break;
      case BlockType::LED:
        view = &o.AddComponent<LedBlock>([&o](LedBlock& l) {
          l.fields.debugText = BlockLabel(o, "Name", {0, 0}, {1, 1}, 22);
        });
        break;
      case BlockType::ARMS: view = &o.AddComponent<ArmsBlock>(parameters); break;
      case BlockType::USER_ARMS: view = &o.AddComponent<UserArmsBlock>(parameters); break;
      case BlockType::PROGRAM: view = &o.AddComponent<ProgramBlock>(parameters); break;
      case BlockType::LOOP_END: view = &o.AddComponent<LoopEndBlock>(parameters); break;
      case BlockType::SOUND: view = &o.AddComponent<SoundBlock>(); break;
      default: view = &o.AddComponent<Block>(); break;
    }
    view->holder.type = type;
    view->look.defaultColor = KindColor(type);
    view->look.inactiveColor = KindColor(type) * kInactive;
    // START is never dragged and the drop looks through it; drop slots are only targets.
    if (type == BlockType::START) {
      o.Tag("start");
    } else if (type != BlockType::INVISIBLE) {
      o.AddComponent<BlockDragger>();
    }
    if (type != BlockType::INVISIBLE) o.AddComponent<BlockClicker>();
    return o;
  };
}

// The loop bar template: an outer bar and the inner image that catches drops into an empty loop.
engine::SceneObject& LoopBarView(engine::Transform* parent) {
  auto& o = LeftPivoted("Loop bar", parent, {10, kBarHeight});
  o.AddComponent<engine::Image>([](engine::Image& i) { i.Color(KindColor(BlockType::LOOP)); });
  auto& inner = LeftPivoted("Inner", &o.GetTransform(), {10, kBarHeight});
  inner.AddComponent<engine::Image>([](engine::Image& i) { i.Color({1, 1, 1, 0.2f}); });
  o.AddComponent<LoopBar>([&inner](LoopBar& bar) {
    bar.fields.childImage = inner.GetComponent<engine::Image>();
    bar.fields.defaultColor = KindColor(BlockType::LOOP);
    bar.fields.inactiveColor = KindColor(BlockType::LOOP) * kInactive;
  });
  return o;
}

// A palette spawner of one kind at place `index` of its page, with its name.
template <class Kind, class Init>
engine::Template SpawnerTemplate(BlockType type, int index, const char* text, Init init) {
  return [type, index, text, init](engine::Transform* parent) -> engine::SceneObject& {
    auto& o = LeftPivoted("Spawner " + TypeName(type), parent, {kBlockWidth, kBlockHeight});
    o.GetRectTransform()->AnchoredPosition({40 + kSpawnerStep * static_cast<float>(index), 0});
    o.AddComponent<engine::Image>([type](engine::Image& i) { i.Color(KindColor(type)); });
    o.AddComponent<engine::CanvasGroup>();
    ui::Label(ui::Box("Name", o.GetTransform(), {0, 0}, {1, 1}), text, 22, kText);
    o.AddComponent<Kind>([&](Kind& spawner) {
      spawner.holder.type = type;
      spawner.spawner.defaultColor = KindColor(type);
      spawner.spawner.inactiveColor = KindColor(type) * kInactive;
      init(spawner);
    });
    o.AddComponent<SpawnerDragger>();
    return o;
  };
}

// The palette page: moves, LED and arms everywhere; loops and called programs outside the memory
// variant, whose programs are one block per column.
std::vector<engine::Template> PaletteSpawners(bool memo) {
  std::vector<engine::Template> spawners;
  int place = 0;
  auto move = [&](MovementType type, const char* text) {
    spawners.push_back(SpawnerTemplate<MovementBlockSpawner>(
        BlockType::MOVE, place++, text, [type](MovementBlockSpawner& s) { s.fields.movementType = type; }));
  };
  move(MovementType::FORWARD, "Forward");
  move(MovementType::BACKWARD, "Backward");
  move(MovementType::LEFT, "Left");
  move(MovementType::RIGHT, "Right");
  spawners.push_back(SpawnerTemplate<LedBlockSpawner>(BlockType::LED, place++, "LED", [](LedBlockSpawner&) {}));
  spawners.push_back(SpawnerTemplate<ArmsBlockSpawner>(
      BlockType::ARMS, place++, "Arms", [](ArmsBlockSpawner& s) { s.fields.userActionType = UserActionType::BOXING; }));
  if (!memo) {
    spawners.push_back(SpawnerTemplate<Spawner>(BlockType::LOOP, place++, "Loop", [](Spawner&) {}));
    spawners.push_back(
        SpawnerTemplate<ProgramBlockSpawner>(BlockType::PROGRAM, place++, "Program", [](ProgramBlockSpawner&) {}));
  }
  return spawners;
}

// One of the screen's six zones between two corners of the canvas: the zone (a canvas group and its
// animator) and its in and out placements, the out one shifted by `outShift` pixels.
struct Zone {
  engine::SceneObject* object = nullptr;
  UIAnimator* animator = nullptr;
};
Zone MakeZone(const char* name, engine::Transform& canvas, engine::Vector2 min, engine::Vector2 max,
              engine::Vector2 outShift, float delay) {
  auto placement = [&](std::string suffix) -> engine::RectTransform& {
    auto& o = ui::Box((std::string(name) + suffix).c_str(), canvas, min, max);
    return static_cast<engine::RectTransform&>(o.GetTransform());
  };
  engine::RectTransform& in = placement(" in");
  engine::RectTransform& out = placement(" out");
  out.AnchoredPosition(outShift);
  Zone zone;
  zone.object = &ui::Box(name, canvas, min, max);
  zone.object->AddComponent<engine::CanvasGroup>();
  zone.animator = &zone.object->AddComponent<UIAnimator>([&in, &out, delay](UIAnimator& a) {
    a.fields.transformIn = &in;
    a.fields.transformOut = &out;
    a.fields.delay = delay;
    a.fields.duration = 0.4f;
    a.fields.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  });
  return zone;
}

// A flat button filling `o` with a centred text.
engine::Button& FlatButton(engine::SceneObject& o, const char* text, engine::Color color) {
  return CodingTile(o, text, color).AddComponent<engine::Button>();
}

}  // namespace

void BuildCodingScene(const engine::Scene& scene) {
  const bool memo = scene.name.find("Memo") != std::string::npos;
  engine::Transform& canvas = ui::BuildCanvas("Coding canvas", kReference);
  // The screen's background, which the controller fades out as the scene changes. Drops outside
  // every block land here: a palette block is taken back, a placed one goes back to its place.
  auto& backdrop = ui::Box("Coding background", canvas, {0, 0}, {1, 1});
  backdrop.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.11f, 0.13f, 0.2f, 1}); });
  auto& backdropGroup = backdrop.AddComponent<engine::CanvasGroup>();
  backdrop.Tag("background");

  auto& runner = engine::CreateObject("Program player");
  runner.AddComponent<ProgramPlayer>();
  auto& manager = engine::CreateObject("Coding manager").AddComponent<CodingManager>();

  // The program area: the layout's content, pivoted at its left middle, and the editor.
  Zone blocks = MakeZone("Blocks zone", canvas, {0.1f, 0.3f}, {1, 0.86f}, {0, -900}, 0.3f);
  auto& content = LeftPivoted("Content", &blocks.object->GetTransform(), {4000, 600});
  auto& contentRect = *content.GetRectTransform();
  contentRect.AnchorMin({0, 0.5f});
  contentRect.AnchorMax({0, 0.5f});
  contentRect.AnchoredPosition({60, 0});
  content.AddComponent<BlocksDrawer>([](BlocksDrawer& d) {
    d.fields.defaultWidth = kBlockWidth + 40;
    d.fields.loopStartWidth = kBlockWidth;
    d.fields.loopEndWidth = kBlockWidth;
    d.fields.loopBarWidth = 60;
    d.fields.loopStartRemaining = 20;
    d.fields.loopYIncrease = 30;
    d.fields.loopBarHeight = 40;
    d.fields.stackYOffset = 0;
    d.fields.barTemplate = &LoopBarView;
    for (BlockType t :
         {BlockType::START, BlockType::INVISIBLE, BlockType::MOVE, BlockType::SOUND, BlockType::LED, BlockType::ARMS,
          BlockType::LOOP_START, BlockType::LOOP_END, BlockType::PROGRAM, BlockType::USER_ARMS, BlockType::MEMORY_SOUND,
          BlockType::MEMORY_LED, BlockType::MEMORY_ARMS, BlockType::MEMORY_MOVEMENT})
      d.fields.blockTemplates.push_back({t, ViewTemplate(t)});
  });
  // The whole program area pans the program; the markers are its visible corners.
  auto& panImage = blocks.object->AddComponent<engine::Image>([](engine::Image& i) { i.Color({0, 0, 0, 0}); });
  auto corner = [&](const char* name, engine::Vector2 at) -> engine::Transform* {
    return &engine::CreateRect(name, &blocks.object->GetTransform(), {at, at, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  };
  engine::Transform* topLeft = corner("Visible top left", {0, 1});
  engine::Transform* bottomRight = corner("Visible bottom right", {1, 0});
  blocks.object->AddComponent<BlocksPanGesture>([&](BlocksPanGesture& p) {
    p.fields.toDrag = &content.GetTransform();
    p.fields.topLeft = topLeft;
    p.fields.bottomRight = bottomRight;
    p.fields.background = &panImage;
  });
  engine::CreateObject("Blocks controller").AddComponent<BlocksController>([memo](BlocksController& c) {
    c.IsInMemo(memo);
  });

  // The palette along the bottom.
  Zone bottom = MakeZone("Bottom zone", canvas, {0.1f, 0}, {1, 0.28f}, {0, -400}, 0.1f);
  bottom.object->AddComponent<engine::Image>([](engine::Image& i) { i.Color(kPanel); });
  auto& page = ui::Box("Palette page", bottom.object->GetTransform(), {0, 0}, {1, 1});
  page.AddComponent<SpawnersDrawer>([memo](SpawnersDrawer& d) { d.fields.spawners = PaletteSpawners(memo); });
  engine::CreateObject("Palette").AddComponent<SpawnersHolder>(
      [&page](SpawnersHolder& h) { h.fields.spawners = {page.GetComponent<SpawnersDrawer>()}; });

  // The side strip with the way home and the stop of a robot action.
  Zone left = MakeZone("Left zone", canvas, {0, 0}, {0.09f, 1}, {-300, 0}, 0.2f);
  left.object->AddComponent<engine::Image>([](engine::Image& i) { i.Color(kPanel); });
  FlatButton(ui::Box("Home", left.object->GetTransform(), {0.1f, 0.86f}, {0.9f, 0.97f}), "Home", {0.3f, 0.35f, 0.5f, 1})
      .onClick.AddPersistentListener(manager, &CodingManager::GoHome);
  FlatButton(ui::Box("Stop", left.object->GetTransform(), {0.1f, 0.72f}, {0.9f, 0.83f}), "Stop", {0.8f, 0.3f, 0.3f, 1})
      .onClick.AddPersistentListener(manager, &CodingManager::StopAction);

  Zone title = MakeZone("Coding text", canvas, {0.1f, 0.88f}, {0.6f, 1}, {0, 200}, 0.15f);
  ui::Label(ui::Box("Title", title.object->GetTransform(), {0, 0}, {0.8f, 1}), memo ? "Memory coding" : "Coding", 56,
            kText);
  CodingTile(ui::Box("Info", title.object->GetTransform(), {0.84f, 0.12f}, {0.96f, 0.88f}), "?", {0.3f, 0.35f, 0.5f, 1})
      .AddComponent<InfoPopupCloser>();
  Zone save = MakeZone("Save button", canvas, {0.66f, 0.89f}, {0.8f, 0.98f}, {0, 200}, 0.25f);
  CodingTile(ui::Box("Save", save.object->GetTransform(), {0, 0}, {1, 1}), "Save", {0.3f, 0.35f, 0.5f, 1})
      .AddComponent<SavePopupCloser>();
  Zone open = MakeZone("Open button", canvas, {0.82f, 0.89f}, {0.96f, 0.98f}, {0, 200}, 0.3f);
  CodingTile(ui::Box("Open", open.object->GetTransform(), {0, 0}, {1, 1}), "Open", {0.3f, 0.35f, 0.5f, 1})
      .AddComponent<LoadPopupCloser>();

  // The bin shows while a placed block is dragged; dropping a block on it deletes the block.
  auto& bin = ui::Box("Bin", canvas, {0.86f, 0.3f}, {0.98f, 0.5f});
  bin.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.75f, 0.2f, 0.2f, 0.85f}); });
  ui::Label(ui::Box("Label", bin.GetTransform(), {0, 0}, {1, 1}), "Delete", 34, kText);
  bin.Tag("bin");
  bin.AddComponent<BinZone>([&bin](BinZone& z) { z.fields.bin = bin.GetComponent<engine::Image>(); });

  auto& controllerObject = engine::CreateObject("Coding controller");
  controllerObject.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.PlayOnAwake(false); });
  controllerObject.AddComponent<CodingController>([&](CodingController& c) {
    c.controllerFields.currentBackground = &backdropGroup;
    c.fields = {bottom.animator, left.animator, title.animator, save.animator, open.animator, blocks.animator};
  });
  // The popups last, in front of everything else: a block's parameters, then the page's popups.
  BuildCodingParameterPopups(canvas);
  BuildCodingPopups(canvas);
}

}  // namespace quor
