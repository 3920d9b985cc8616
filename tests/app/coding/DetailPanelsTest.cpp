/*
 * Opens parameter panels for block records through their host and checks which panel appears, what
 * it shows and what it writes back. The host holds a list that pairs a block type with a builder,
 * and runs the matching builder when a record is opened. The LED builder fills its panel from the
 * fixture's pictures, so a test can change these before opening and compare the same pictures
 * afterwards. Tests step the player once before they open a panel, so that the host has started
 * and hidden itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/coding/BlockData.h"
#include "app/coding/editor/params/DetailController.h"
#include "app/coding/editor/params/LedBlockDetail.h"
#include "app/coding/editor/params/SoundBlockDetail.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "support/LogWatcher.h"

namespace {

// All the pictures look alike, but each call makes a new object, and the tests compare the
// pointers, so a wrong choice of picture still shows.
std::shared_ptr<engine::Sprite> Picture() {
  return engine::Sprite::FromTexture(engine::Texture::Filled(2, 2, engine::Color::White()));
}

// The pictures every LED panel is given, kept to compare with what the panel shows.
struct LedPictures {
  // The index follows the colour: 0 is the green background and 1 the red one.
  std::vector<std::shared_ptr<engine::Sprite>> backgrounds{Picture(), Picture()};
  std::vector<std::shared_ptr<engine::Sprite>> green{Picture(), Picture(), Picture()};
  std::vector<std::shared_ptr<engine::Sprite>> red{Picture(), Picture(), Picture()};
  std::shared_ptr<engine::Sprite> greenOn = Picture(), redOn = Picture(), off = Picture();
};

// Makes a record with a new id. The colour and status matter only to the LED panel, so other kinds
// can leave them at their defaults.
std::shared_ptr<quor::BlockData> Record(quor::BlockType type, quor::LedType color = quor::LedType::GREEN,
                                        quor::LedStatus status = quor::LedStatus::Off) {
  auto record = std::make_shared<quor::BlockData>();
  record->Id(quor::BlockData::NewId());
  record->Type(type);
  record->LedType(color);
  record->LedStatus(status);
  return record;
}

// A host with an LED panel (full view with three modes and their check marks, icon view) and a
// sound panel, under a canvas-less root with a sibling the panels must stand in front of.
class DetailPanelsTest : public ::testing::Test {
 protected:
  DetailPanelsTest() {
    engine::ConstructionScope scope;
    auto& root = engine::CreateRect("root", nullptr);
    auto& hostObject = engine::CreateRect("host", &root).GetSceneObject();
    // Gives the host a child before any panel opens, so that standing last among the children says
    // something about the panel.
    engine::CreateRect("behind", &hostObject.GetTransform());
    // The builder keeps a pointer to the fixture's pictures, not a copy, and reads them when a
    // panel is opened. A test can therefore take a picture away after the fixture is built and
    // still affect the panel.
    const LedPictures* p = &pictures;
    host = &hostObject.AddComponent<quor::DetailController>([p](quor::DetailController& c) {
      c.fields.details.push_back({quor::BlockType::SOUND, [](engine::Transform* parent) -> engine::SceneObject& {
                                    auto& o = engine::CreateRect("sound panel", parent).GetSceneObject();
                                    o.AddComponent<quor::SoundBlockDetail>();
                                    return o;
                                  }});
      c.fields.details.push_back({quor::BlockType::LED, [p](engine::Transform* parent) -> engine::SceneObject& {
                                    return LedPanel(*p, parent);
                                  }});
    });
  }

  // Builds the two views that the panel switches between. The complete view holds an icon, three
  // mode images and three check marks, and the other view holds a single icon. Modes and marks are
  // added in the same pass, so index i in both lists belongs to the same mode.
  static engine::SceneObject& LedPanel(const LedPictures& p, engine::Transform* parent) {
    auto& o = engine::CreateRect("led panel", parent).GetSceneObject();
    // Puts the part directly under the panel unless another parent is named.
    auto part = [&o](const std::string& name, engine::Transform* under = nullptr) -> engine::SceneObject& {
      return engine::CreateRect(name, under ? under : &o.GetTransform()).GetSceneObject();
    };
    auto& background = o.AddComponent<engine::Image>();
    auto& complete = part("complete");
    auto& completeIcon = part("complete icon", &complete.GetTransform()).AddComponent<engine::Image>();
    auto& only = part("only icon");
    auto& onlyIcon = part("only icon icon", &only.GetTransform()).AddComponent<engine::Image>();
    std::vector<engine::Ref<engine::Image>> modes;
    std::vector<engine::Ref<engine::SceneObject>> marks;
    for (int i = 0; i < 3; ++i) {
      modes.emplace_back(&part("mode " + std::to_string(i), &complete.GetTransform()).AddComponent<engine::Image>());
      marks.emplace_back(&part("mark " + std::to_string(i), &complete.GetTransform()));
    }
    o.AddComponent<quor::LedBlockDetail>([&](quor::LedBlockDetail& d) {
      d.detailFields.type = quor::BlockType::LED;
      d.fields.pixelsPerUnitMultiplier = 3;
      d.fields.ledBackgrounds = p.backgrounds;
      d.fields.greenLedTypes = p.green;
      d.fields.redLedTypes = p.red;
      d.fields.greenLedOn = p.greenOn;
      d.fields.redLedOn = p.redOn;
      d.fields.ledOff = p.off;
      d.fields.background = &background;
      d.fields.completeUIIcon = &completeIcon;
      d.fields.onlyIconUIIcon = &onlyIcon;
      d.fields.completeUI = &complete;
      d.fields.onlyIconUI = &only;
      d.fields.ledTypes = modes;
      d.fields.checkMarks = marks;
    });
    return o;
  }

  // Null when no panel is open and also when the open one is not an LED panel, so tests assert it
  // before use.
  quor::LedBlockDetail* Led() const {
    auto* shown = host->CurrentDetail();
    return shown ? shown->GetComponent<quor::LedBlockDetail>() : nullptr;
  }
  // Which check marks show, as text ("100" for the first only).
  std::string Marks() const {
    std::string shown;
    auto* led = Led();
    if (!led) return "no panel";
    for (const auto& mark : led->fields.checkMarks) shown += mark && mark->ActiveSelf() ? '1' : '0';
    return shown;
  }

  engine::TestPlayer player{0.02};
  testing_support::LogWatcher log;
  LedPictures pictures;
  quor::DetailController* host = nullptr;
};

TEST_F(DetailPanelsTest, TheHostIsHiddenUntilAPanelOpensAndHidesAgainWhenItCloses) {
  player.Step();
  // The host has to be reachable as the shared instance once it has started.
  ASSERT_EQ(quor::DetailController::Instance(), host);
  EXPECT_FALSE(host->GetSceneObject().ActiveSelf());
  auto record = Record(quor::BlockType::SOUND);
  host->OpenDetail(record);
  EXPECT_TRUE(host->GetSceneObject().ActiveSelf());
  engine::SceneObject* shown = host->CurrentDetail();
  ASSERT_NE(shown, nullptr);
  auto* sound = shown->GetComponent<quor::SoundBlockDetail>();
  ASSERT_NE(sound, nullptr);
  // Compares shared pointers, so an equal copy of the record would fail.
  EXPECT_EQ(sound->Data, record) << "the panel keeps the record itself";
  const engine::Transform& hostRect = host->GetSceneObject().GetTransform();
  EXPECT_EQ(hostRect.GetChild(hostRect.ChildCount() - 1), &shown->GetTransform()) << "in front of its siblings";

  // A second opening replaces the panel rather than stacking another.
  host->OpenDetail(Record(quor::BlockType::LED));
  player.Step();
  EXPECT_EQ(engine::CurrentWorld().FindObject("sound panel"), nullptr);
  ASSERT_NE(Led(), nullptr);

  // The Ref is taken before closing, and the checks follow without a step, so the panel has to be
  // destroyed within the call.
  engine::Ref<engine::SceneObject> panel = host->CurrentDetail();
  host->CloseDetail();
  EXPECT_FALSE(panel) << "the panel is gone";
  EXPECT_EQ(host->CurrentDetail(), nullptr);
  EXPECT_FALSE(host->GetSceneObject().ActiveSelf());
  host->CloseDetail();  // closing twice is harmless
}

// The fixture lists builders for SOUND and LED only. For a MOVE record the host logs a warning and
// must stay hidden, so that no empty host is left on the screen.
TEST_F(DetailPanelsTest, AKindWithoutAPanelOpensNothing) {
  player.Step();
  host->OpenDetail(Record(quor::BlockType::MOVE));
  EXPECT_EQ(host->CurrentDetail(), nullptr);
  EXPECT_FALSE(host->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(log.HasWarning("No detail panel shows MOVE blocks."));
}

struct LedCase {
  quor::LedType color;
  quor::LedStatus status;
};

// The fixture already derives from gtest's Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LedPanelTest : public DetailPanelsTest, public ::testing::WithParamInterface<LedCase> {};

TEST_P(LedPanelTest, ThePanelShowsTheColoursBackgroundAndTheModesViewWithItsCheckMark) {
  const LedCase c = GetParam();
  player.Step();
  host->OpenDetail(Record(quor::BlockType::LED, c.color, c.status));
  auto* led = Led();
  ASSERT_NE(led, nullptr);
  const bool red = c.color == quor::LedType::RED;
  EXPECT_EQ(led->fields.background->Sprite(), pictures.backgrounds[red ? 1 : 0]);
  EXPECT_EQ(led->fields.background->Type(), engine::ImageType::Sliced);
  // The 3 is the multiplier set on the panel, so this shows that it is carried over to the
  // background image.
  EXPECT_EQ(led->fields.background->PixelsPerUnitMultiplier(), 3);
  const bool off = c.status == quor::LedStatus::Off;
  EXPECT_EQ(led->fields.completeUI->ActiveSelf(), !off);
  EXPECT_EQ(led->fields.onlyIconUI->ActiveSelf(), off);
  // With the LED off, only the single icon shows. The complete view is hidden, so its icon, modes
  // and marks are not checked.
  if (off) {
    EXPECT_EQ(led->fields.onlyIconUIIcon->Sprite(), pictures.off);
    return;
  }
  EXPECT_EQ(led->fields.completeUIIcon->Sprite(), red ? pictures.redOn : pictures.greenOn);
  const auto& modes = red ? pictures.red : pictures.green;
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(led->fields.ledTypes[i]->Sprite(), modes[i]) << "mode " << i;
    // A status one above the index owns the mark. Flash is checked at i = 1, so its value is 2 and
    // the marks read "010".
    EXPECT_EQ(led->fields.checkMarks[i]->ActiveSelf(), static_cast<int>(c.status) == static_cast<int>(i) + 1)
        << "mark " << i;
  }
}

// Off is tried in both colours, and each of the three modes once, so every check mark is the
// chosen one in some case.
INSTANTIATE_TEST_SUITE_P(Leds, LedPanelTest,
                         ::testing::Values(LedCase{quor::LedType::GREEN, quor::LedStatus::Off},
                                           LedCase{quor::LedType::RED, quor::LedStatus::Off},
                                           LedCase{quor::LedType::GREEN, quor::LedStatus::On},
                                           LedCase{quor::LedType::RED, quor::LedStatus::Flash},
                                           LedCase{quor::LedType::GREEN, quor::LedStatus::Fade}));

TEST_F(DetailPanelsTest, ChoosingAModeStoresItInTheRecordAndMovesTheCheckMark) {
  player.Step();
  auto record = Record(quor::BlockType::LED, quor::LedType::GREEN, quor::LedStatus::On);
  host->OpenDetail(record);
  ASSERT_NE(Led(), nullptr);
  EXPECT_EQ(Marks(), "100");
  // Modes are numbered from 1 here, so 3 is Fade and the mark moves from the first place to the
  // third.
  Led()->ChangeLedStatus(3);
  EXPECT_EQ(record->LedStatus(), quor::LedStatus::Fade);
  EXPECT_EQ(Marks(), "001");
  // One number just past the last mode and one below zero. Each is logged, and both the record and
  // the check mark stay at Fade.
  for (int bad : {4, -1}) {
    Led()->ChangeLedStatus(bad);
    EXPECT_EQ(record->LedStatus(), quor::LedStatus::Fade) << bad << " is no mode";
    EXPECT_TRUE(log.HasWarning("Not expected LedStatus value: " + std::to_string(bad)));
  }
  EXPECT_EQ(Marks(), "001");
}

TEST_F(DetailPanelsTest, AColourWithoutABackgroundIsLoggedAndThePanelStillShows) {
  // Only index 0 is left, so the lookup for RED at index 1 finds nothing. It comes before the
  // panel is opened because the builder reads the lists at that moment.
  pictures.backgrounds.resize(1);  // no RED background
  player.Step();
  host->OpenDetail(Record(quor::BlockType::LED, quor::LedType::RED, quor::LedStatus::Flash));
  ASSERT_NE(Led(), nullptr);
  EXPECT_TRUE(log.HasWarning("The LED panel has no picture 1 in ledBackgrounds."));
  // The check mark for Flash shows that the panel went on filling its other parts after the
  // missing background.
  EXPECT_EQ(Marks(), "010");
}

}  // namespace
