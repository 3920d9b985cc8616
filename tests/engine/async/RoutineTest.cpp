/*
 * Steps a test player frame by frame and checks when coroutines owned by a component start, wait,
 * resume and end. Member routines write lines to a trace or count their steps, and each test
 * compares the outcome with exact expectations. A trace line ends in @ and the frame number, so
 * "inner@1" was written in frame 1, and both order and frame matter. Work done inside StartRoutine
 * before the first Step carries frame 0. Guards in some routine bodies count destroyed coroutine
 * frames, which tells a routine that merely was not resumed from one whose frame is gone.
 */
#include <stdexcept>

#include "AsyncFixture.h"

using namespace engine;
using async_tests::AsyncTest;
using async_tests::FrameGuard;
using async_tests::Trace;

namespace {

// A component whose member routines write what they do to a trace.
struct Walker : Component {
  // Set by MakeWalker. It stays null in walkers made with a plain AddComponent, so those may only
  // start routines that don't write through it.
  Trace* trace = nullptr;
  int* destroyed = nullptr;
  int steps = 0;

  // The count goes up before each wait, so steps is 1 as soon as the routine starts and n + 1
  // after n more frames. The loop has no exit, so the routine has to be ended from outside.
  Routine Count() {
    // A local of the coroutine lives in its frame, so the guard goes when the frame does, whether
    // the body ended or was stopped at a wait.
    FrameGuard guard(destroyed);
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
  // Inner(2) writes in its first two turns and needs a third to leave the loop: started in frame
  // 0, it ends in frame 2.
  Routine Inner(int frames) {
    FrameGuard guard(destroyed);
    for (int i = 0; i < frames; ++i) {
      trace->Add("inner");
      co_await NextFrame();
    }
  }
  // Has no guard of its own, so only the frame of Inner is counted when this one runs through.
  Routine Outer() {
    trace->Add("outer begins");
    co_await Inner(2);
    trace->Add("outer after inner");
    co_await NextFrame();
    trace->Add("outer ends");
  }
  Routine OuterOfEndless() {
    FrameGuard guard(destroyed);
    co_await Count();
  }
  // Still reads trace through this after Destroy, so it depends on the component staying in place
  // until the routine reaches its next wait.
  Routine DestroyOwnObject() {
    trace->Add("destroying");
    Destroy(GetSceneObject());
    trace->Add("runs on");
    co_await NextFrame();
    trace->Add("resumed");
  }
  Routine DeactivateOwnObject() {
    GetSceneObject().SetActive(false);
    trace->Add("runs on");
    co_await NextFrame();
    trace->Add("resumed");
  }
  // Waits first, so that the exception arises in a later resumption and not inside StartRoutine.
  Routine Throws() {
    co_await NextFrame();
    throw InvalidOperationException("boom");
  }
  Routine CatchesNested() {
    try {
      co_await Throws();
    } catch (const InvalidOperationException& e) {
      trace->Add(std::string("caught ") + e.what());
    }
  }
};

// A free coroutine, owned by whichever component starts it. The request is taken by value because
// the frame outlives the caller's expression; the trace is only pointed to and must live longer
// than the wait.
Routine Waits(WaitRequest request, Trace* trace) {
  switch (request.kind) {
    case WaitKind::NextFrame: co_await NextFrame(); break;
    case WaitKind::EndOfFrame: co_await WaitForEndOfFrame(); break;
    case WaitKind::FixedStep: co_await WaitForFixedStep(); break;
    case WaitKind::ScaledSeconds: co_await WaitForSeconds(static_cast<float>(request.seconds)); break;
    case WaitKind::RealtimeSeconds: co_await WaitForSecondsRealtime(static_cast<float>(request.seconds)); break;
    default: break;
  }
  trace->Add(Time::InFixedStep() ? "resumed in fixed step" : "resumed");
}

}  // namespace

class RoutineTest : public AsyncTest {
 protected:
  Walker& MakeWalker(const char* name = "walker") {
    return MakeObject(name).AddComponent<Walker>([this](Walker& w) {
      w.trace = &trace;
      w.destroyed = &destroyed;
    });
  }
};

struct WaitCase {
  const char* name;
  WaitRequest request;
  double timeScale;
  const char* expected;  // the trace line of the resumption (frame counted from 3, when it began)
};

// Each case gets its own player, whose frame count starts at 0, so the wait begins in frame 3. At
// 60 frames a second, 0.5 s is 30 frames and ends in frame 33. At half speed engine time needs 60
// frames, ending in 63, while 0.1 real seconds stay 6 frames, ending in 9. Even a wait of zero
// seconds costs one frame.
TEST_F(RoutineTest, EachWaitResumesInThePinnedFrameAndPhase) {
  const WaitCase cases[] = {
      {"next frame", {WaitKind::NextFrame}, 1, "resumed@4"},
      {"zero seconds", {WaitKind::ScaledSeconds, 0}, 1, "resumed@4"},
      {"less than a frame", {WaitKind::ScaledSeconds, 0.001}, 1, "resumed@4"},
      {"half a second", {WaitKind::ScaledSeconds, 0.5}, 1, "resumed@33"},
      {"half a second at half speed", {WaitKind::ScaledSeconds, 0.5}, 0.5, "resumed@63"},
      {"a tenth of a real second at half speed", {WaitKind::RealtimeSeconds, 0.1}, 0.5, "resumed@9"},
      {"zero real seconds", {WaitKind::RealtimeSeconds, 0}, 1, "resumed@4"},
      {"end of frame", {WaitKind::EndOfFrame}, 1, "resumed@4"},
      // Fixed steps of 0.02 s at 60 frames a second: every frame from the second on has one.
      {"fixed step", {WaitKind::FixedStep}, 1, "resumed in fixed step@4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlayer local(1.0 / 60.0);
    Trace t;
    Time::TimeScale(static_cast<float>(c.timeScale));
    // The wait is begun between two steps, when the end of frame 3 is already past. That is why
    // the end-of-frame case resumes in frame 4 and not in 3.
    local.Step(3);
    auto& w = CreateObject("w").AddComponent<Walker>();
    w.StartRoutine(Waits(c.request, &t));
    // The limit of 200 steps leaves room for the longest case, which needs 60, and makes a wait
    // that never ends fail instead of hang.
    ASSERT_TRUE(local.StepUntil([&] { return !t.lines.empty(); }, 200));
    EXPECT_EQ(t.lines, std::vector<std::string>{c.expected});
  }
}

TEST_F(RoutineTest, EndOfFrameWaitBegunInAnUpdateResumesAfterTheLateUpdateOfThatFrame) {
  struct Starter : Component {
    Trace* trace = nullptr;
    void OnUpdate() override {
      // Begun inside the update, the wait still finds the end of frame 2 ahead of it, so it
      // resumes in the same frame.
      if (Time::FrameCount() == 2) StartRoutine(Waits({WaitKind::EndOfFrame}, trace));
    }
  };
  AddProbe();
  MakeObject("s").AddComponent<Starter>([this](Starter& s) { s.trace = &trace; });
  player.Step(2);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"update@1", "late@1", "update@2", "late@2", "resumed@2"}));
}

// The first two waits hold already and go on inside StartRoutine, in frame 0. The flag is set in
// the update of frame 3 and seen in that same frame, between update and late update, so phase five
// lies between the two.
TEST_F(RoutineTest, PredicatesGoOnAtOnceWhenTheyHoldAndAreCheckedInPhaseFiveOtherwise) {
  struct Waiter : Component {
    Trace* trace = nullptr;
    bool flag = false;
    Routine Run() {
      co_await WaitUntil([] { return true; });
      trace->Add("until true");
      co_await WaitWhile([] { return false; });
      trace->Add("while false");
      co_await WaitUntil([this] { return flag; });
      trace->Add("flag seen");
    }
    void OnUpdate() override {
      if (Time::FrameCount() == 3) flag = true;
    }
  };
  AddProbe();
  auto& w = MakeObject("w").AddComponent<Waiter>([this](Waiter& x) { x.trace = &trace; });
  w.StartRoutine(w.Run());
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"until true@0", "while false@0"}));
  player.Step(4);
  EXPECT_EQ(trace.lines,
            (std::vector<std::string>{"until true@0", "while false@0", "update@1", "late@1", "update@2", "late@2",
                                      "update@3", "flag seen@3", "late@3", "update@4", "late@4"}));
}

TEST_F(RoutineTest, CustomWaitObjectIsAskedUntilItLetsGo) {
  struct ThreeChecks : CustomWait {
    // Points to a counter in the component, so that the test can still read it once the wait
    // object is gone.
    int* checks;
    explicit ThreeChecks(int* c) : checks(c) {}
    // Returns true for the first and second call and false for the third, since the counter is
    // raised before it is compared.
    bool KeepWaiting() override { return ++*checks < 3; }
  };
  struct User : Component {
    Trace* trace = nullptr;
    int checks = 0;
    Routine Run() {
      co_await ThreeChecks(&checks);
      trace->Add("released");
    }
  };
  auto& u = MakeObject("u").AddComponent<User>([this](User& x) { x.trace = &trace; });
  u.StartRoutine(u.Run());
  player.Step(3);
  EXPECT_EQ(u.checks, 3);  // once at the await, then in frames 1 and 2
  EXPECT_EQ(trace.lines, std::vector<std::string>{"released@2"});
}

// Calling the coroutine only creates it; StartRoutine runs the body. The first block therefore
// leaves steps at 0, while the start below takes it to 1 at once and two frames more take it to 3.
TEST_F(RoutineTest, RoutineIsLazyAndRunsToItsFirstWaitWhenStarted) {
  auto& w = MakeWalker();
  {
    Routine never = w.Count();
    EXPECT_EQ(w.steps, 0);
  }
  EXPECT_EQ(destroyed, 0);  // its body never ran; the sanitizer build sees that the frame went
  RoutineHandle h = w.StartRoutine(w.Count());
  EXPECT_EQ(w.steps, 1);
  EXPECT_TRUE(h.IsRunning());
  player.Step(2);
  EXPECT_EQ(w.steps, 3);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedWithAnError) {
  auto& w = MakeWalker("sleeper");
  w.GetSceneObject().SetActive(false);
  RoutineHandle h = w.StartRoutine(w.Count());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(w.steps, 0);
  EXPECT_TRUE(log.HasError("Couldn't start a routine: the object \"sleeper\" is inactive."));
}

// One way to act on a running routine, and whether the routine should survive it.
struct StopCase {
  const char* name;
  void (*act)(Walker& w, RoutineHandle& h);
  bool keepsRunning;
};

// Only two cases leave the routine running: disabling the component, and passing the handle to a
// component that does not own the routine. The owner is a child object so that deactivating its
// parent can be tried as well.
TEST_F(RoutineTest, StopsByHandleByOwnerAndWithTheOwnersObjectButNotWhenTheComponentIsDisabled) {
  const StopCase cases[] = {
      {"stopped by handle", [](Walker& w, RoutineHandle& h) { w.StopRoutine(h); }, false},
      {"all stopped", [](Walker& w, RoutineHandle&) { w.StopAllRoutines(); }, false},
      {"object deactivated", [](Walker& w, RoutineHandle&) { w.GetSceneObject().SetActive(false); }, false},
      {"parent deactivated",
       [](Walker& w, RoutineHandle&) { w.GetTransform().Parent()->GetSceneObject().SetActive(false); }, false},
      {"object destroyed", [](Walker& w, RoutineHandle&) { Destroy(w.GetSceneObject()); }, false},
      {"component destroyed", [](Walker& w, RoutineHandle&) { Destroy(w); }, false},
      {"component disabled", [](Walker& w, RoutineHandle&) { w.Enabled(false); }, true},
      {"stopped through another component",
       [](Walker& w, RoutineHandle& h) { w.GetSceneObject().AddComponent<Walker>().StopRoutine(h); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlayer local;
    int gone = 0;
    auto& parent = CreateObject("parent");
    auto& w = CreateObject("w", &parent.GetTransform()).AddComponent<Walker>([&](Walker& x) { x.destroyed = &gone; });
    // Destroying the object or the component would leave w dangling after the next step, so the
    // later check goes through this reference, which tests false once the walker is gone.
    Ref<Walker> alive(w);
    RoutineHandle h = w.StartRoutine(w.Count());
    local.Step(2);
    // One step at the start and one in each of the two frames.
    ASSERT_EQ(w.steps, 3);
    c.act(w, h);
    EXPECT_EQ(h.IsRunning(), c.keepsRunning);
    if (!c.keepsRunning) {
      // IsRunning turns false at once, but the guard reports only after the next Step.
      EXPECT_EQ(gone, 0);  // the frame lives until the end of the frame
      local.Step(1);
      EXPECT_EQ(gone, 1);
      if (alive) {
        EXPECT_EQ(alive->steps, 3);
      }
    } else {
      local.Step(2);
      EXPECT_EQ(w.steps, 5);
    }
  }
}

// The count stays at 3 through three more frames, which shows that the inner loop stopped although
// only the outer handle was given.
TEST_F(RoutineTest, StoppingTheOuterRoutineStopsTheNestedOne) {
  auto& w = MakeWalker();
  RoutineHandle h = w.StartRoutine(w.OuterOfEndless());
  player.Step(2);
  EXPECT_EQ(w.steps, 3);
  w.StopRoutine(h);
  player.Step(3);
  EXPECT_EQ(w.steps, 3);
  EXPECT_EQ(destroyed, 2);  // inner and outer frames
}

// Inner starts without a frame in between, so both first lines carry frame 0. It leaves its loop
// in frame 2, and Outer goes on in that frame before its own wait takes it to frame 3.
TEST_F(RoutineTest, NestedRoutineRunsInPlaceAndTheOuterGoesOnInTheFrameItEnds) {
  auto& w = MakeWalker();
  RoutineHandle h = w.StartRoutine(w.Outer());
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"outer begins@0", "inner@0"}));
  player.Step(3);
  EXPECT_EQ(trace.lines,
            (std::vector<std::string>{"outer begins@0", "inner@0", "inner@1", "outer after inner@2", "outer ends@3"}));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, NestedRoutinesRunUnderTheOwnerThatStartedTheOuterOne) {
  auto& starter = MakeWalker("starter");
  auto& owner = MakeWalker("owner");
  // The outer routine is a member of `starter` but started on `owner`: the owner decides.
  RoutineHandle h = owner.StartRoutine(starter.OuterOfEndless());
  starter.GetSceneObject().SetActive(false);
  player.Step(2);
  EXPECT_TRUE(h.IsRunning());
  // The steps are counted on the starter because Count is its member. They go from 1 to 3 although
  // its object is inactive, since the owner is still active.
  EXPECT_EQ(starter.steps, 3);
  owner.GetSceneObject().SetActive(false);
  player.Step(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(starter.steps, 3);
}

// The line "resumed" must not appear: the routine is gone by the time its wait would end.
TEST_F(RoutineTest, RoutineThatDestroysItsOwnObjectRunsOnToItsNextWait) {
  auto& w = MakeWalker();
  w.StartRoutine(w.DestroyOwnObject());
  player.Step(3);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"destroying@0", "runs on@0"}));
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectRunsOnToItsNextWaitAndNeverResumes) {
  auto& w = MakeWalker();
  w.StartRoutine(w.DeactivateOwnObject());
  // Activating the object again does not bring the routine back; the deactivation ended it for
  // good.
  w.GetSceneObject().SetActive(true);
  player.Step(3);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"runs on@0"});
}

// Both exceptions arise in frame 1. The nested one is caught by the routine that awaits it and
// leaves no log entry; the other has no awaiter, so it ends its routine and becomes the single
// error, naming the component type and the message.
TEST_F(RoutineTest, ExceptionsReachTheAwaitingRoutineOrTheLog) {
  auto& w = MakeWalker();
  w.StartRoutine(w.CatchesNested());
  RoutineHandle escaping = w.StartRoutine(w.Throws());
  player.Step(2);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"caught boom@1"});
  EXPECT_FALSE(escaping.IsRunning());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.HasError("routine: "));
  EXPECT_TRUE(log.HasError("Walker"));
  EXPECT_TRUE(log.HasError("boom"));
}

// The predicate returns false in frames 0 and 1 and throws in frame 2. The check runs outside the
// routine's own code, yet the try block around the await catches it.
TEST_F(RoutineTest, PredicateExceptionIsThrownWhereTheWaitWasAwaited) {
  struct Waiter : Component {
    Trace* trace = nullptr;
    Routine Run() {
      try {
        co_await WaitUntil([] {
          if (Time::FrameCount() >= 2) throw std::runtime_error("bad predicate");
          return false;
        });
      } catch (const std::runtime_error& e) {
        trace->Add(e.what());
      }
    }
  };
  auto& w = MakeObject("w").AddComponent<Waiter>([this](Waiter& x) { x.trace = &trace; });
  w.StartRoutine(w.Run());
  player.Step(3);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"bad predicate@2"});
}

namespace {
// Resumes however the other routine ended, by running out or by being stopped.
Routine AwaitsOther(RoutineHandle other, Trace* trace) {
  co_await other;
  trace->Add("other ended");
}
Routine AwaitsTask(Task<int> task, Trace* trace) {
  int v = co_await task;
  trace->Add("got " + std::to_string(v));
}
}  // namespace

// Inner(2) runs out in frame 2, which releases its waiter in that frame. The endless routine is
// stopped after frame 3, and its waiter goes on in the next step, frame 4.
TEST_F(RoutineTest, RoutineAwaitingAnotherRoutineGoesOnWhenThatOneEnds) {
  auto& w = MakeWalker();
  // The waiter is started first, so it comes before the awaited routine in the frame's order.
  RoutineHandle inner = w.StartRoutine(w.Inner(2));
  w.StartRoutine(AwaitsOther(inner, &trace));
  RoutineHandle endless = w.StartRoutine(w.Count());
  w.StartRoutine(AwaitsOther(endless, &trace));
  player.Step(3);
  w.StopRoutine(endless);
  player.Step(1);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"inner@0", "inner@1", "other ended@2", "other ended@4"}));
}

// The line from the routine stands between "before" and "after", so SetResult runs the awaiting
// routine before it returns and does not leave it to the next frame.
TEST_F(RoutineTest, RoutineAwaitingATaskResumesInlineWhenItCompletes) {
  auto& w = MakeWalker();
  TaskCompletionSource<int> source;
  w.StartRoutine(AwaitsTask(source.Task(), &trace));
  player.Step(1);
  trace.Add("before");
  source.SetResult(7);
  trace.Add("after");
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"before@1", "got 7@1", "after@1"}));
}

// The stop comes before the result, so the completion finds a routine that may no longer run, and
// the trace stays empty.
TEST_F(RoutineTest, StoppedRoutineAwaitingATaskIsNotResumedByItsCompletion) {
  auto& w = MakeWalker();
  TaskCompletionSource<int> source;
  RoutineHandle h = w.StartRoutine(AwaitsTask(source.Task(), &trace));
  w.StopRoutine(h);
  source.SetResult(1);
  player.Step(1);
  EXPECT_TRUE(trace.lines.empty());
}
