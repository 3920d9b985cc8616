/*
 * Checks how skeleton files that cannot be used are refused. The table of bad texts goes through
 * SkeletonData::Parse, which must throw an error that names the exact place in the file. The last
 * test takes the other way in, LoadSkeleton on a component, which reports failure by its return
 * value and the log and leaves an empty character that can still be used and stepped.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/animation/SkeletonGraphic.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/RectTransform.h"
#include "support/LogWatcher.h"
#include "tests/engine/animation/BadFileCase.h"

using namespace engine;

namespace {

using animation_test::BadFile;

class SkeletonFileRefuses : public ::testing::TestWithParam<BadFile> {};

// Runs once for each row of the table. The whole message is compared, so changing the wording of a
// parser error means changing its row too.
TEST_P(SkeletonFileRefuses, ABadFileWithAMessageThatSaysWhere) {
  animation_test::ExpectRefused(
      [](const std::string& text, const std::string& name) { SkeletonData::Parse(text, name); }, GetParam());
}

// A piece of JSON, not a whole text: it has no opening brace and ends in a comma. A case puts "{"
// before it and its own member and closing brace after it.
const std::string kBones = R"("bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" } ], )";

// Each row pairs a text with the error expected after the file name; indices in the messages count
// from 0. The two large numbers fail at different stages: 1e400 does not fit a double and is
// refused as JSON, while 1e35 is read and then fails the range check. A parent must be listed
// before its child, so "arm" is refused although "root" follows it. In the rotate row the second
// key, at 0.5 s, comes after one at 1 s, so the message names rotate[1].
INSTANTIATE_TEST_SUITE_P(
    Cases, SkeletonFileRefuses,
    ::testing::Values(
        BadFile{"{", ": not valid JSON"}, BadFile{"{}", ".bones: a skeleton needs at least one bone"},
        BadFile{R"({ "bones": [ { "name": "arm", "parent": "root" }, { "name": "root" } ] })",
                ".bones[0].parent: no bone 'root' listed before this one"},
        BadFile{R"({ "bones": [ { "name": "root", "x": 1e400 } ] })", ": not valid JSON"},
        BadFile{R"({ "bones": [ { "name": "root", "x": 1e35 } ] })", ".bones[0].x: out of range"},
        BadFile{R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "hip" } ] })",
                ".slots[0].bone: no bone 'hip'"},
        BadFile{
            R"({ "bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root", "attachment": "x" } ] })",
            ".slots[0].attachment: no attachment 'x' in slot 's'"},
        BadFile{"{" + kBones + R"("attachments": [ { "slot": "s", "name": "a", "width": 0, "height": 2 } ] })",
                ".attachments[0].width: must be above 0"},
        BadFile{"{" + kBones +
                    R"("attachments": [ { "slot": "s", "name": "a", "width": 1, "height": 2, "color": "red" } ] })",
                ".attachments[0].color: expected a colour as #RRGGBB or #RRGGBBAA"},
        BadFile{
            "{" + kBones +
                R"("attachments": [ { "slot": "s", "name": "a", "image": "/etc/x.png", "width": 1, "height": 1 } ] })",
            ".attachments[0].image: '/etc/x.png' is not a plain .png file name"},
        BadFile{"{" + kBones + R"("animations": [ { "name": "a", "bones": { "hip": { "rotate": [[0, 1]] } } } ] })",
                ".animations[0].bones.hip: no bone 'hip'"},
        BadFile{"{" + kBones + R"("animations": [ { "name": "a", "bones": { "root": { "shear": [[0, 1]] } } } ] })",
                ".animations[0].bones.root.shear: unknown timeline (rotate, translate or scale)"},
        BadFile{"{" + kBones + R"("animations": [ { "name": "a", "bones": { "root": { "translate": [[0, 1]] } } } ] })",
                ".animations[0].bones.root.translate[0]: expected a time and 2 values"},
        BadFile{"{" + kBones +
                    R"("animations": [ { "name": "a", "bones": { "root": { "rotate": [[1, 1], [0.5, 2]] } } } ] })",
                ".animations[0].bones.root.rotate[1]: keys must be in increasing time order from 0"},
        BadFile{"{" + kBones + R"("animations": [ { "name": "a", "slots": { "s": { "attachment": [[0, "b"]] } } } ] })",
                ".animations[0].slots.s.attachment[0]: no attachment 'b' in slot 's'"},
        BadFile{
            "{" + kBones +
                R"("animations": [ { "name": "a", "duration": 0.5, "bones": { "root": { "rotate": [[1, 1]] } } } ] })",
            ".animations[0].duration: must cover the last key (1 s) and be at most 3600 s"},
        BadFile{"{" + kBones + R"("animations": [ { "name": "a" }, { "name": "a" } ] })",
                ".animations[1].name: a second animation 'a'"}));

TEST(SkeletonFile, AMissingFileLeavesAnEmptyCharacterThatRefusesAnimationsWithoutFailing) {
  TestPlayer player;
  testing_support::LogWatcher log;
  auto& o = CurrentWorld().CreateObject<RectTransform>("button");
  auto& graphic = o.AddComponent<SkeletonGraphic>();
  // The test needs a path where no file exists, so nothing is created here.
  auto path = std::filesystem::temp_directory_path() / "anim-no-such-skeleton.json";
  EXPECT_FALSE(graphic.LoadSkeleton(path));
  EXPECT_TRUE(log.HasError("SkeletonGraphic on 'button': the skeleton file cannot be used: " + path.string() +
                           ": cannot be read"));
  // With no skeleton loaded there are no animations, so the call returns null and logs a warning.
  // Callers have to check the entry before they use it.
  EXPECT_EQ(graphic.AnimationState().SetAnimation(0, "loop", true), nullptr);
  EXPECT_TRUE(log.HasWarning("Skeleton 'button': no animation 'loop'"));
  // The skeleton can be reached and coloured even after the failed load, so code that fades a
  // character needs no special case for it.
  graphic.Skeleton().Color({1, 1, 1, 0});
  player.Step(3);
  // The one error is from the load; colouring and three frames of an empty character add none.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
