/*
 * Checks how groups and sequences of animations are timed and stopped, by comparing journal lines
 * that carry the frame they were written in. A sequence plays its groups one after the other; a
 * group runs its members together on the context component, or just the first one if it is not
 * parallel. The fixture has already stepped to frame 1 with frames of 0.25 s, so a start in frame
 * 1 and a duration of 1 s give an end in frame 5. The later tests stop or destroy the component
 * that runs the members and check that whoever waits still goes on.
 */
#include "AnimationFixture.h"

using namespace animation_tests;
using Lumard::Binding::AsyncAnimation;
using Lumard::Binding::AsyncAnimationParallel;
using Lumard::Binding::AsyncAnimationSequence;

namespace {

// Marks when the routine that awaited a sequence went on.
engine::Routine AwaitThenNote(AsyncAnimationSequence* sequence, engine::Ref<engine::Component> context,
                              Journal* journal) {
  // The sequence belongs to a component that may be destroyed during the wait, so nothing after
  // this line touches it. The journal belongs to the fixture and outlives the routine.
  co_await sequence->AnimateAsync(context);
  journal->Add("sequence done");
}

// Compares the full line with its frame, so an event in the wrong frame counts as absent.
bool Has(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class AnimationGroupTest : public AnimationTest {
 protected:
  AsyncAnimationParallel Group(std::vector<AsyncAnimation> members, bool parallel = true) {
    AsyncAnimationParallel g;
    g.animations = std::move(members);
    g.hasParallelAnimations = parallel;
    return g;
  }
};

TEST_F(AnimationGroupTest, AGroupEndsWithItsLongestMemberAndOnlyThenDoesTheSequenceGoOn) {
  // At 0.25 s a frame, 0.5 s takes two frames and 1 s takes four: started in frame 1, the members
  // end in frames 3 and 5.
  host->sequence.animations.push_back(Group({Animation("short", 0.5f), Animation("long", 1)}));
  host->sequence.animations.push_back(Group({Animation("next", 0)}));
  auto run = host->StartRoutine(AwaitThenNote(&host->sequence, host, &journal));
  // Both members started in the same frame.
  EXPECT_TRUE(Has(journal.lines, "short start@1"));
  EXPECT_TRUE(Has(journal.lines, "long start@1"));
  ASSERT_TRUE(RunToEnd(run));
  EXPECT_TRUE(Has(journal.lines, "short end@3"));
  EXPECT_TRUE(Has(journal.lines, "long end@5"));
  // Only the last seven lines are compared in order, from the long member's final step on. The
  // next group has no duration and runs completely in frame 5, so the change of group costs no
  // frame.
  Lines tail(journal.lines.end() - 7, journal.lines.end());
  EXPECT_EQ(tail, (Lines{"long set 1 run 1 t 1@5", "long end@5", "next prepare@5", "next start@5",
                         "next set 1 run 1 t 0@5", "next end@5", "sequence done@5"}));
}

TEST_F(AnimationGroupTest, AGroupWithoutParallelAnimationsPlaysOnlyItsFirstMemberButAppliesAllAtOnce) {
  AsyncAnimationParallel group = Group({Animation("first", 0.25f), Animation("second", 0.25f)}, false);
  auto run = host->StartRoutine(group.AnimateAsync(host));
  ASSERT_TRUE(RunToEnd(run));
  // The first step already includes the starting frame's 0.25 s, which is the whole duration, so 1
  // is set in frame 1. Frame 2 sets the final state once more and ends.
  EXPECT_EQ(journal.lines, (Lines{"first prepare@1", "first start@1", "first set 1 run 1 t 1@1",
                                  "first set 1 run 1 t 1@2", "first end@2"}));
  journal.lines.clear();
  // The first flag asks for start events and the second for end events. The first member reports
  // run 2 because it is prepared again, and its t is still 1 from the routine, while the second
  // member, which has not played, has t 0.
  group.AnimateImmediate(false, true);
  EXPECT_EQ(journal.lines, (Lines{"first prepare@2", "first set 1 run 2 t 1@2", "first end@2", "second prepare@2",
                                  "second set 1 run 1 t 0@2", "second end@2"}));
}

TEST_F(AnimationGroupTest, ASequenceAppliedAtOnceGoesThroughEveryGroupInOrder) {
  AsyncAnimationSequence sequence;
  sequence.animations.push_back(Group({Animation("a", 1), Animation("b", 1)}));
  sequence.animations.push_back(Group({Animation("c", 1)}, false));
  sequence.AnimateImmediate(true, false);
  EXPECT_EQ(journal.lines, (Lines{"a start@1", "a prepare@1", "a set 1 run 1 t 0@1", "b start@1", "b prepare@1",
                                  "b set 1 run 1 t 0@1", "c start@1", "c prepare@1", "c set 1 run 1 t 0@1"}));
}

TEST_F(AnimationGroupTest, EmptyListsAndMembersWithoutObjectsHaveNoAnimationAndEndAtOnce) {
  AsyncAnimationSequence empty;
  EXPECT_FALSE(empty.HasAnimation());
  AsyncAnimation objectless = Animation("x", 1);
  objectless.toAnimate = nullptr;
  AsyncAnimationSequence hollow;
  hollow.animations.push_back(Group({objectless, objectless}));
  hollow.animations.push_back(Group({}));
  hollow.animations.push_back(Group({}, false));
  EXPECT_FALSE(hollow.animations[1].HasAnimation());
  EXPECT_FALSE(hollow.HasAnimation());
  for (AsyncAnimationSequence* s : {&empty, &hollow}) {
    auto run = host->StartRoutine(s->AnimateAsync(host));
    // The routine finishes inside StartRoutine, so an empty sequence does not delay its caller by
    // a frame.
    EXPECT_FALSE(run.IsRunning());
  }
  EXPECT_TRUE(journal.lines.empty());
  // The group holds copies, so the change is made to the stored member. One member with an object
  // is enough, although its neighbour still has none.
  hollow.animations[0].animations[1].toAnimate = target;
  EXPECT_TRUE(hollow.HasAnimation());
}

TEST_F(AnimationGroupTest, StoppingTheOwnersRoutinesStopsTheMembersAGroupStartedOnIt) {
  host->sequence.animations.push_back(Group({Animation("a", 1), Animation("b", 1)}));
  auto run = host->StartRoutine(host->sequence.AnimateAsync(host));
  player.Step();
  host->StopAllRoutines();
  // Five more frames lead to frame 7, well past frame 5, where both members would have ended.
  player.Step(5);
  EXPECT_FALSE(run.IsRunning());
  EXPECT_FALSE(Has(journal.lines, "a end@5"));
  EXPECT_FALSE(Has(journal.lines, "b end@5"));
  // Two steps of 0.25 s make 0.5 in frame 2, the last state applied before the stop.
  EXPECT_EQ(journal.lines.back(), "b set 0.5 run 1 t 0.5@2");
}

TEST_F(AnimationGroupTest, AGroupRunForAnotherContextEndsWhenThatContextStopsItsMembers) {
  // The group's own routine belongs to the host, its members to a second component.
  auto& other = engine::CreateObject("other").AddComponent<Host>();
  AsyncAnimationParallel group = Group({Animation("a", 1)});
  auto run = host->StartRoutine(group.AnimateAsync(&other));
  player.Step();
  other.StopAllRoutines();
  // The member was stopped and did not finish by itself. The group has to notice this, or the
  // host's routine would wait for good.
  ASSERT_TRUE(RunToEnd(run, 3));
  EXPECT_FALSE(Has(journal.lines, "a end@2"));
}

TEST_F(AnimationGroupTest, AGroupWithoutAContextSaysSoAndAnimatesNothing) {
  AsyncAnimationParallel group = Group({Animation("a", 1)});
  auto run = host->StartRoutine(group.AnimateAsync(nullptr));
  EXPECT_FALSE(run.IsRunning());
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_TRUE(log.HasWarning("without a context component"));
}

}  // namespace

namespace {

TEST_F(AnimationGroupTest, ASequenceAwaitedByAnotherComponentEndsOnceItsHolderIsDestroyedAndTouchesNothingMore) {
  // The first group either nests its member in the sequence's routine or runs it on the holder.
  for (bool parallel : {false, true}) {
    SCOPED_TRACE(parallel ? "a parallel first group" : "a nested first member");
    journal.lines.clear();
    auto& holder = engine::CreateObject("holder").AddComponent<Host>();
    holder.sequence.animations.push_back(Group({Animation("first", 1)}, parallel));
    holder.sequence.animations.push_back(Group({Animation("second", 1)}, false));
    auto& awaiter = engine::CreateObject("awaiter").AddComponent<Host>();
    // The waiting routine runs on the awaiter and the holder is only the context, so destroying
    // the holder ends the animation but not the routine that awaits it.
    auto run = awaiter.StartRoutine(AwaitThenNote(&holder.sequence, &holder, &journal));
    player.Step();
    // The start was written before the step above, hence one frame back from the current count.
    ASSERT_TRUE(Has(journal.lines, "first start@" + std::to_string(engine::Time::FrameCount() - 1)));
    engine::Destroy(holder.GetSceneObject());
    // Marks where the journal stood right after the destruction; the comparison below covers just
    // what is written from here on.
    const size_t before = journal.lines.size();
    const int64_t next = engine::Time::FrameCount() + 1;
    ASSERT_TRUE(RunToEnd(run, 5));
    player.Step(3);
    EXPECT_EQ(Lines(journal.lines.begin() + static_cast<std::ptrdiff_t>(before), journal.lines.end()),
              (Lines{"sequence done@" + std::to_string(next)}))
        << "no step, no end event and no next group after the holder died; the awaiter goes on";
    // Leaves no component of this round behind when the second round builds its own pair.
    engine::Destroy(awaiter.GetSceneObject());
  }
}

}  // namespace
