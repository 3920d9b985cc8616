/*
 * Checks how animator files are read: malformed ones must be refused with a message giving the
 * exact place, and good ones must yield their clips and sprites in file order. A table of bad
 * texts goes straight to the parser, while the later tests write real files to a temporary folder
 * and load them from there. The rest covers an animator left without a usable controller, which
 * must stay harmless and report the reason without repeating itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/animation/Animator.h"
#include "engine/core/Exceptions.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "support/LogWatcher.h"
#include "tests/engine/animation/BadFileCase.h"

using namespace engine;

namespace {

using animation_test::BadFile;

class AnimatorFileRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(AnimatorFileRefuses, ABadFileWithAMessageThatSaysWhere) {
  // The case is a pair: the bad text and the message expected for it. The wrapper drops the parsed
  // controller, since only the refusal matters.
  animation_test::ExpectRefused(
      [](const std::string& text, const std::string& name) { AnimatorController::Parse(text, name); }, GetParam());
}

// Deliberately unfinished JSON: it opens the layers array and one layer with states A and B, then
// stops after a comma. Each case using it adds the transitions and has to close the layer, the
// array and the root object.
constexpr const char* kTwoStates = R"("layers": [ { "states": [ { "name": "A" }, { "name": "B" } ], )";

// Expected messages hold the path to the bad value, with indexes from 0: in `localScale.x[1]` the
// second key is at fault, because its time 0 follows time 1. Several cases break a parameter or
// clip and also have empty layers, yet expect the parameter or clip message. This pins the order
// of checking: those sections are reported before the rule that at least one layer is needed.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorFileRefuses,
    ::testing::Values(
        BadFile{"{ \"layers\": [", ": not valid JSON"}, BadFile{"[]", ": expected an object"},
        BadFile{"{}", ".layers: an animator needs at least one layer"},
        BadFile{R"({ "layers": [ { "states": [] } ] })", ".layers[0].states: a layer needs at least one state"},
        BadFile{R"({ "layers": [ { "states": [ { "name": "A" } ], "defaultState": "Z" } ] })",
                ".layers[0].defaultState: no state 'Z'"},
        BadFile{R"({ "layers": [ { "states": [ { "name": "A" }, { "name": "A" } ] } ] })",
                ".layers[0].states[1].name: a second state 'A'"},
        BadFile{R"({ "layers": [ { "states": [ { "name": "A", "clip": "Walk" } ] } ] })",
                ".layers[0].states[0].clip: no clip 'Walk'"},
        BadFile{R"({ "layers": [ { "states": [ { "name": "A", "speed": "fast" } ] } ] })",
                ".layers[0].states[0].speed: expected a number"},
        BadFile{
            R"({ "layers": [ { "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "Nowhere", "exitTime": 1 } ] } ] })",
            ".layers[0].transitions[0].to: no state 'Nowhere'"},
        BadFile{(std::string("{ ") + kTwoStates + R"("transitions": [ { "from": "A", "to": "B" } ] } ] })"),
                ".layers[0].transitions[0].to: a transition needs an exit time or a condition, or it would fire "
                "every frame"},
        BadFile{
            (std::string("{ ") + kTwoStates +
             R"("transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "Go", "mode": "if" } ] } ] } ] })"),
            ".layers[0].transitions[0].conditions[0].parameter: no parameter 'Go'"},
        BadFile{
            (std::string(R"({ "parameters": [ { "name": "Go", "type": "trigger" } ], )") + kTwoStates +
             R"("transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "Go", "mode": "greater", "threshold": 1 } ] } ] } ] })"),
            ".layers[0].transitions[0].conditions[0].mode: 'greater' does not apply to a bool or trigger parameter"},
        BadFile{R"({ "parameters": [ { "name": "Go", "type": "vector" } ], "layers": [] })",
                ".parameters[0].type: unknown parameter type 'vector' (float, int, bool or trigger)"},
        BadFile{R"({ "clips": [ { "name": "W", "length": 0 } ], "layers": [] })",
                ".clips[0].length: must be above 0 and at most 3600 s"},
        BadFile{
            R"({ "clips": [ { "name": "W", "length": 1, "targets": [ { "curves": { "colour.r": [[0, 1]] } } ] } ], "layers": [] })",
            ".clips[0].targets[0].curves.colour.r: unknown property"},
        BadFile{
            R"({ "clips": [ { "name": "W", "length": 1, "targets": [ { "curves": { "localScale.x": [[1, 1], [0, 2]] } } ] } ], "layers": [] })",
            ".clips[0].targets[0].curves.localScale.x[1]: keys must be in increasing time order"},
        BadFile{
            R"({ "clips": [ { "name": "W", "length": 1, "targets": [ { "sprites": [[0, "../secret.png"]] } ] } ], "layers": [] })",
            ".clips[0].targets[0].sprites[0]: '../secret.png' is not a plain .png file name"}));

class AnimatorFile : public ::testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    auto path = folder / name;
    // The unnamed stream closes at the end of this statement, so the text is fully written before
    // the caller loads the path.
    std::ofstream(path) << text;
    return path;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  TestPlayer player;
  // The folder is created while the fixture is constructed and removed in `TearDown`. The process
  // id keeps test processes running at the same time out of each other's folders.
  std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("anim-animator-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
};

TEST_F(AnimatorFile, AMissingOrBadFileLeavesAnAnimatorThatDoesNothingAndSaysWhy) {
  testing_support::LogWatcher log;
  auto& o = CreateObject("avatar");
  auto& animator = o.AddComponent<Animator>();
  EXPECT_FALSE(animator.LoadController(folder / "missing.json"));
  EXPECT_TRUE(log.HasError("Animator on 'avatar': the animator file cannot be used: " +
                           (folder / "missing.json").string() + ": cannot be read"));
  // The file is valid JSON, but the state's name is a number. Like the missing file, it gives a
  // false result and one error line, which makes two errors in total.
  EXPECT_FALSE(animator.LoadController(Write("bad.json", R"({ "layers": [ { "states": [ { "name": 3 } ] } ] })")));
  EXPECT_TRUE(log.HasError("bad.json.layers[0].states[0].name: expected a text"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "one line says why, nothing more";

  // Nothing it is asked afterwards throws or logs again.
  log.Clear();
  // The failed load has already been reported, so these calls must not add the warning an animator
  // gives when it never had a controller.
  animator.SetTrigger("Tap");
  animator.Play("Idle");
  player.Step(3);
  // With no controller there is no current state, and an empty name says so.
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "");
  EXPECT_TRUE(animator.AnimationClips().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorFile, AFileIsReadWithItsSpritesAndClipsListedByIndex) {
  // A 1 x 1 PNG, written by the engine's own codec.
  std::vector<std::uint8_t> px = {255, 0, 0, 255};
  auto texture = Texture::Create(1, 1, px);
  // Saved beside the JSON file, which names its sprites by plain file name only.
  ImageCodec::SavePng(*texture, folder / "dot.png");
  auto path = Write("face.json", R"({ "clips": [ { "name": "Blink", "length": 0.3 },
      { "name": "Look", "length": 1.5, "targets": [ { "path": "", "sprites": [[0, "dot.png"], [1, "dot.png"]] } ] } ],
    "layers": [ { "states": [ { "name": "Look", "clip": "Look" } ] } ] })");
  auto controller = AnimatorController::Load(path);
  // Asserted, not just expected, because the lines below index into the list.
  ASSERT_EQ(controller->clips.size(), 2u);
  EXPECT_EQ(controller->clips[1].name, "Look");
  EXPECT_FLOAT_EQ(controller->clips[0].length, 0.3f);
  const auto& keys = controller->clips[1].targets[0].sprites;
  ASSERT_EQ(keys.size(), 2u);
  // Two keys name the same image, and comparing the textures themselves shows that they share one
  // rather than holding equal copies.
  EXPECT_EQ(keys[0].sprite->Texture(), keys[1].sprite->Texture()) << "one image file is read once";
}

}  // namespace

namespace {

TEST(AnimatorWithoutController, SaysSoOnceAndDoesNothing) {
  TestPlayer player;
  testing_support::LogWatcher log;
  auto& animator = CreateObject("fighter").AddComponent<Animator>();
  // Three occasions to complain follow, two calls and the stepped frames, but only a single
  // warning may result.
  animator.SetBool("Stunned", true);
  animator.Play("hit_boxe");
  player.Step(2);
  EXPECT_TRUE(log.HasWarning("Animator on 'fighter' has no animator controller and does nothing"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // The value set above was dropped, not stored: without a controller there is no such parameter,
  // and reading it gives false.
  EXPECT_FALSE(animator.GetBool("Stunned"));
  EXPECT_EQ(animator.LayerCount(), 0);
}

}  // namespace
