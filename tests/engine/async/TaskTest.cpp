/*
 * Checks how tasks complete, resume their awaiters, carry exceptions and cancellations, and end
 * with the component that owns them. Unlike routines, these coroutines run at the call up to their
 * first unfinished await, so a test sets up awaiters simply by calling the helpers. It then
 * completes a source, cancels a token or steps the player, and compares the trace, whose lines end
 * in @ and the frame number. Real-time delays and engine-time waits are turned into frames of one
 * sixtieth of a second, which is where the expected numbers come from.
 */
#include <stdexcept>
#include <string>

#include "AsyncFixture.h"

using namespace engine;
using async_tests::AsyncTest;
using async_tests::FrameGuard;
using async_tests::Trace;

namespace {

// The name is taken by value because it is used after the await, when the caller's temporary
// string is gone.
Task<int> AwaitValue(Task<int> task, Trace* trace, std::string name) {
  int v = co_await task;
  trace->Add(name + " got " + std::to_string(v));
  co_return v;
}

// Catches a cancellation, so its own task then completes successfully. Other exceptions pass
// through and fault it.
Task<void> AwaitVoid(Task<void> task, Trace* trace, std::string name) {
  try {
    co_await task;
    trace->Add(name + " done");
  } catch (const OperationCanceledException&) {
    trace->Add(name + " canceled");
  }
}

Task<void> DelayThenTrace(int ms, Trace* trace, std::string name) {
  co_await Task<>::Delay(ms);
  trace->Add(name);
}

// Throws after one frame, so the caller holds an unfinished task first and sees the fault later.
Task<int> Fails() {
  co_await Task<>::NextFrame();
  throw ArgumentException("bad argument");
}

Task<int> FailsAtOnce() {
  throw FormatException("bad data");
  // Never reached, but it makes the function a coroutine. Without it the exception would leave at
  // the call instead of being kept in the task.
  co_return 0;
}

// A component whose member coroutines are owned by it.
struct Worker : Component {
  Trace* trace = nullptr;
  int* destroyed = nullptr;

  // As a member coroutine it belongs to the worker and ends with it, whatever becomes of the
  // source.
  Task<int> WaitFor(Task<int> source) {
    FrameGuard guard(destroyed);
    int v = co_await source;
    trace->Add("worker resumed");
    co_return v;
  }
  // Either branch writes a line, so an empty trace proves that the coroutine was not resumed at
  // all, not even with a cancellation.
  Task<void> AwaitOwnTask(Task<int> inner) {
    try {
      co_await inner;
      trace->Add("same owner resumed");
    } catch (...) {
      trace->Add("same owner saw an exception");
    }
  }
  Task<void> Sleeps() {
    FrameGuard guard(destroyed);
    co_await Task<>::Delay(100);
    trace->Add("sleeper resumed");
  }
};

}  // namespace

class TaskTest : public AsyncTest {
 protected:
  Worker& MakeWorker() {
    return MakeObject("worker").AddComponent<Worker>([this](Worker& w) {
      w.trace = &trace;
      w.destroyed = &destroyed;
    });
  }
};

// TrySetResult runs both awaiters before it returns, so their lines stand between "completing" and
// "completed". The result can be set once: a second TrySetResult returns false, and SetResult
// throws.
TEST_F(TaskTest, MainThreadCompletionResumesEveryAwaiterInlineInTheOrderTheyAwaited) {
  TaskCompletionSource<int> source;
  Task<int> first = AwaitValue(source.Task(), &trace, "first");
  Task<int> second = AwaitValue(source.Task(), &trace, "second");
  EXPECT_FALSE(first.IsCompleted());
  trace.Add("completing");
  EXPECT_TRUE(source.TrySetResult(5));
  trace.Add("completed");
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"completing@0", "first got 5@0", "second got 5@0", "completed@0"}));
  EXPECT_EQ(first.Result(), 5);
  EXPECT_EQ(second.Result(), 5);
  EXPECT_FALSE(source.TrySetResult(6));
  EXPECT_THROW(source.SetResult(6), InvalidOperationException);
}

TEST_F(TaskTest, AwaitingFinishedWorkContinuesAtOnce) {
  Task<int> done = Task<>::FromResult(3);
  Task<int> t = AwaitValue(done, &trace, "t");
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(trace.lines, std::vector<std::string>{"t got 3@0"});
  // A delay of 0 ms is complete from the start, so nothing here needs a Step.
  Task<void> zero = DelayThenTrace(0, &trace, "no delay");
  EXPECT_TRUE(zero.IsCompleted());
}

// Neither returned task is kept, yet both coroutines run to their end. The delay of 30 ms is
// longer than one frame of 16.7 ms and shorter than two, so it ends in frame 2.
TEST_F(TaskTest, DroppingEveryHandleNeverCancels) {
  TaskCompletionSource<int> source;
  AwaitValue(source.Task(), &trace, "dropped");
  DelayThenTrace(30, &trace, "delay of a dropped task");
  source.SetResult(1);
  player.Step(2);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"dropped got 1@0", "delay of a dropped task@2"}));
}

struct DelayCase {
  const char* name;
  // A function and not a task, since a task would start its wait while the table is built, before
  // the player of its case exists and has reached frame 3.
  Task<void> (*start)();
  const char* expected;  // frames counted from 3, when the wait began
};

// A delay ends in the first frame that reaches its length: 17 ms is just over one frame of 16.7 ms
// and takes two, while 500 ms takes 30. WaitSeconds(0) still costs a frame, unlike Delay(0).
TEST_F(TaskTest, DelaysAndFrameWaitsCompleteInThePinnedFrame) {
  const DelayCase cases[] = {
      {"1 ms, less than a frame", [] { return Task<>::Delay(1); }, "done@4"},
      {"one frame's length", [] { return Task<>::Delay(17); }, "done@5"},
      {"500 ms", [] { return Task<>::Delay(500); }, "done@33"},
      {"next frame", [] { return Task<>::NextFrame(); }, "done@4"},
      {"0 s of engine time", [] { return Task<>::WaitSeconds(0); }, "done@4"},
      {"0.5 s of engine time", [] { return Task<>::WaitSeconds(0.5f); }, "done@33"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlayer local;
    Trace t;
    local.Step(3);
    Task<void> waiting = AwaitVoid(c.start(), &t, "");
    ASSERT_TRUE(local.StepUntil([&] { return waiting.IsCompleted(); }, 100));
    // The helper was given an empty name, so its line begins with the space before "done".
    EXPECT_EQ(t.lines, std::vector<std::string>{std::string(" ") + c.expected});
  }
}

// At half speed 0.1 s of engine time takes 0.2 s, or 12 frames. The delay of 100 ms ignores the
// scale and takes 6.
TEST_F(TaskTest, EngineTimeWaitsFollowTheTimeScaleAndRealTimeDelaysDoNot) {
  Time::TimeScale(0.5f);
  Task<void> engineTime = AwaitVoid(Task<>::WaitSeconds(0.1f), &trace, "engine");
  Task<void> realTime = AwaitVoid(Task<>::Delay(100), &trace, "real");
  ASSERT_TRUE(player.StepUntil([&] { return engineTime.IsCompleted(); }, 100));
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"real done@6", "engine done@12"}));
}

namespace {
struct Ordered : Component {
  Trace* trace = nullptr;
  Routine Next(std::string name) {
    co_await NextFrame();
    trace->Add(name);
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    trace->Add("end of frame");
    co_await WaitForEndOfFrame();  // begun in phase 8: the next frame's
    trace->Add("end of next frame");
  }
};
// Awaits the same wait that routines use, here from a task without an owner.
Task<void> TaskNextFrame(Trace* trace) {
  co_await NextFrame();
  trace->Add("task next frame");
}
}  // namespace

// Everything falls due in frame 2. Both routines go first, in starting order, and then the rest by
// due time: the post, the 5 ms delay although it was started after a 16 ms one, and the two 16 ms
// delays in starting order. The next-frame wait comes last, as its moment is the frame itself, at
// 16.7 ms.
TEST_F(TaskTest, RoutinesResumeBeforeTaskContinuationsWhichRunInTheOrderTheyCameDue) {
  AddProbe();
  auto& o = MakeObject("o").AddComponent<Ordered>([this](Ordered& x) { x.trace = &trace; });
  player.Step(1);
  // Drops the lines of frame 1, so that the comparison below starts with frame 2.
  trace.lines.clear();
  o.StartRoutine(o.EndOfFrame());
  Task<void> late = DelayThenTrace(16, &trace, "delay 16 first");
  Task<void> next = TaskNextFrame(&trace);
  Task<void> early = DelayThenTrace(5, &trace, "delay 5");
  Task<void> sameDeadline = DelayThenTrace(16, &trace, "delay 16 second");
  o.StartRoutine(o.Next("routine A"));
  MainThreadDispatcher::Current().Post([this] { trace.Add("posted"); });
  o.StartRoutine(o.Next("routine B"));
  player.Step(1);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"update@2", "routine A@2", "routine B@2", "posted@2", "delay 5@2",
                                                   "delay 16 first@2", "delay 16 second@2", "task next frame@2",
                                                   "late@2", "end of frame@2"}));
  player.Step(1);
  EXPECT_EQ(trace.lines.back(), "end of next frame@3");
}

// Both the post made from a running post and the NextFrame begun in phase five are left to frame
// 2. Without this rule, work that keeps posting itself could hold up the frame forever. Only an
// await that is complete already, like Delay(0), goes on within the same phase.
TEST_F(TaskTest, WorkThatComesDueDuringPhaseFiveRunsInTheNextFrame) {
  struct Chain {
    static Task<void> Run(Trace* trace) {
      co_await Task<>::Delay(1);
      trace->Add("first");
      co_await Task<>::Delay(0);  // completes at once
      trace->Add("no wait");
      co_await Task<>::NextFrame();
      trace->Add("next frame");
    }
  };
  Task<void> t = Chain::Run(&trace);
  MainThreadDispatcher::Current().Post([this] {
    trace.Add("posted");
    MainThreadDispatcher::Current().Post([this] { trace.Add("posted from posted work"); });
  });
  player.Step(3);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"posted@1", "first@1", "no wait@1", "posted from posted work@2",
                                                   "next frame@2"}));
}

TEST_F(TaskTest, EndOfFramePostsRunInPhaseEightOfTheCurrentFrame) {
  struct Poster : Component {
    Trace* trace = nullptr;
    void OnUpdate() override {
      // Captures the trace pointer itself, so the posted work does not need the component when it
      // runs.
      MainThreadDispatcher::Current().PostToEndOfFrame([t = trace] { t->Add("end of frame work"); });
    }
  };
  AddProbe();
  MakeObject("p").AddComponent<Poster>([this](Poster& p) { p.trace = &trace; });
  player.Step(1);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"update@1", "late@1", "end of frame work@1"}));
}

// One task fails after a frame and the other before its first wait, and both hand the exception to
// their awaiter with its type intact. Asking a faulted task for its result throws the same
// exception again.
TEST_F(TaskTest, ExceptionsAreKeptInTheTaskAndRethrownWhereItIsAwaited) {
  struct Catcher {
    static Task<std::string> Run(Task<int> task) {
      try {
        co_await task;
        co_return "no exception";
      } catch (const ArgumentException& e) {
        co_return std::string("ArgumentException: ") + e.what();
      } catch (const FormatException& e) {
        co_return std::string("FormatException: ") + e.what();
      }
    }
  };
  Task<int> failing = Fails();
  Task<int> failsAtOnce = FailsAtOnce();
  EXPECT_TRUE(failsAtOnce.IsFaulted());  // thrown before the first wait: kept, not thrown at the call
  Task<std::string> a = Catcher::Run(failing);
  Task<std::string> b = Catcher::Run(failsAtOnce);
  player.Step(1);
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_EQ(a.Result(), "ArgumentException: bad argument");
  EXPECT_EQ(b.Result(), "FormatException: bad data");
  EXPECT_THROW(failing.Result(), ArgumentException);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);  // observed exceptions are not logged
}

// Nobody awaits these tasks, so the log is the only place left for their exceptions. The delay
// that ends well adds no entry, which leaves exactly two errors.
TEST_F(TaskTest, FireAndForgetRunLogsAnExceptionThatEscapesIt) {
  Fails().Forget();
  FailsAtOnce().Forget();
  Forget(DelayThenTrace(1, &trace, "fine"));
  player.Step(2);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.HasError("ArgumentException: bad argument"));
  EXPECT_TRUE(log.HasError("FormatException: bad data"));
  EXPECT_TRUE(trace.Has("fine@1"));
}

// Cancelling does not cut the NextFrame short, as the token was not passed to it. The coroutine
// resumes in frame 1 and throws at its own check, and the task then counts as canceled, not
// faulted.
TEST_F(TaskTest, OperationCanceledExceptionMakesTheTaskCanceled) {
  struct Canceller {
    static Task<void> Run(CancellationToken token) {
      co_await Task<>::NextFrame();
      token.ThrowIfCancellationRequested();
    }
  };
  CancellationTokenSource cts;
  Task<void> t = Canceller::Run(cts.Token());
  cts.Cancel();
  player.Step(1);
  EXPECT_TRUE(t.IsCanceled());
  EXPECT_THROW(t.Result(), OperationCanceledException);
}

// Cancel resumes the awaiter before it returns. The awaiting helper catches the cancellation and
// so completes successfully, while the bare delay is itself canceled. A delay given a token that
// is already cancelled starts out canceled.
TEST_F(TaskTest, CancellingADelayEndsItsAwaitInlineWithACancellation) {
  CancellationTokenSource cts;
  Task<void> waiting = AwaitVoid(Task<>::Delay(1000, cts.Token()), &trace, "delay");
  Task<void> already = Task<>::Delay(1000, cts.Token());
  player.Step(1);
  trace.Add("cancelling");
  cts.Cancel();
  trace.Add("cancelled");
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"cancelling@1", "delay canceled@1", "cancelled@1"}));
  EXPECT_TRUE(already.IsCanceled());
  EXPECT_TRUE(Task<>::Delay(10, cts.Token()).IsCanceled());
  player.StepSeconds(1.2);  // the timers that come due later change nothing
  EXPECT_TRUE(waiting.IsCompletedSuccessfully());
  EXPECT_EQ(trace.lines.size(), 3u);
}

// The disposed callback is left out, and the second Cancel runs nothing again. A callback
// registered after the cancellation runs at once, inside Register.
TEST_F(TaskTest, CancelCallbacksRunInRegistrationOrderOnceAndNotAfterDisposal) {
  CancellationTokenSource cts;
  CancellationToken token = cts.Token();
  auto a = token.Register([this] { trace.Add("a"); });
  auto b = token.Register([this] { trace.Add("b"); });
  auto c = token.Register([this] { trace.Add("c"); });
  b.Dispose();
  EXPECT_FALSE(token.IsCancellationRequested());
  cts.Cancel();
  cts.Cancel();
  EXPECT_TRUE(token.IsCancellationRequested());
  auto late = token.Register([this] { trace.Add("late"); });
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"a@0", "c@0", "late@0"}));
  EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

// Five frames make 83 ms, short of the 100 ms asked for; the sixth reaches them. The delay of 10 s
// is far too long to end by itself.
TEST_F(TaskTest, CancelAfterCancelsOnceTheRealTimeWentBy) {
  CancellationTokenSource cts;
  Task<void> waiting = AwaitVoid(Task<>::Delay(10000, cts.Token()), &trace, "delay");
  cts.CancelAfter(100);
  player.Step(5);
  EXPECT_FALSE(cts.IsCancellationRequested());
  player.Step(1);
  EXPECT_EQ(trace.lines, std::vector<std::string>{"delay canceled@6"});
}

TEST_F(TaskTest, DeadOwnersTaskCompletesAsCanceledWithoutResumingAndLiveAwaitersSeeTheCancellation) {
  Worker& w = MakeWorker();
  TaskCompletionSource<int> source;
  Task<int> owned = w.WaitFor(source.Task());
  Task<void> sameOwner = w.AwaitOwnTask(owned);
  // A free coroutine has no owner, so it outlives the worker and can see the cancellation. Ignore
  // drops the value but passes the cancellation on.
  Task<void> outside = AwaitVoid(Task<>::Ignore(owned), &trace, "outside");
  player.Step(1);
  Destroy(w.GetSceneObject());
  source.SetResult(4);  // the owner is dead: its frame is not resumed, though it is still there
  EXPECT_FALSE(owned.IsCompleted());
  EXPECT_EQ(destroyed, 0);
  player.Step(1);
  EXPECT_EQ(destroyed, 1);  // the frame was destroyed at the end of the frame of the death
  EXPECT_TRUE(owned.IsCanceled());
  EXPECT_TRUE(sameOwner.IsCanceled());  // destroyed with its owner, never resumed
  EXPECT_TRUE(outside.IsCompletedSuccessfully());
  EXPECT_EQ(trace.lines, std::vector<std::string>{"outside canceled@2"});
}

// The delay of 100 ms ends in frame 6 even though the object is inactive. The second sleeper is
// begun in frame 7 and loses its owner, so it is canceled without a line. Both frames are counted
// as destroyed, one after a normal end and one by the death.
TEST_F(TaskTest, OwnerDeathStopsAPendingDelayAndDeactivationDoesNot) {
  Worker& w = MakeWorker();
  Task<void> sleeping = w.Sleeps();
  w.GetSceneObject().SetActive(false);
  player.Step(7);
  EXPECT_TRUE(trace.Has("sleeper resumed@6"));
  Task<void> again = w.Sleeps();
  Destroy(w);
  player.StepSeconds(0.5);
  EXPECT_TRUE(again.IsCanceled());
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(trace.lines.size(), 1u);
}

// Results come in argument order, {1, 2}, although b was completed first. In the mixed case a
// cancellation and a fault are already known, but the whole still waits for the last task; the
// fault then wins over the earlier cancellation.
TEST_F(TaskTest, WhenAllWaitsForEveryTaskAndReportsTheFirstFault) {
  TaskCompletionSource<int> a;
  TaskCompletionSource<int> b;
  Task<std::vector<int>> all = Task<>::WhenAll(std::vector<Task<int>>{a.Task(), b.Task()});
  b.SetResult(2);
  EXPECT_FALSE(all.IsCompleted());
  a.SetResult(1);
  ASSERT_TRUE(all.IsCompleted());
  EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));

  TaskCompletionSource<void> c;
  TaskCompletionSource<bool> d;
  TaskCompletionSource<int> e;
  Task<void> mixed = Task<>::WhenAll(c.Task(), d.Task(), e.Task());
  c.SetCanceled();
  e.SetException(std::make_exception_ptr(TimeoutException("too slow")));
  EXPECT_FALSE(mixed.IsCompleted());
  d.SetResult(true);
  EXPECT_TRUE(mixed.IsFaulted());
  EXPECT_THROW(mixed.Result(), TimeoutException);
}

// After 0.12 s only the 100 ms delay has completed, so the index is 1, and the late answer finds
// the race decided. When several tasks are finished from the start, the lowest index counts. An
// empty list throws at the call, since no task could ever complete it.
TEST_F(TaskTest, WhenAnyCompletesWithTheIndexOfTheFirstTaskToComplete) {
  TaskCompletionSource<bool> answer;
  Task<size_t> any = Task<>::WhenAny(answer.Task(), Task<>::Delay(100));
  player.StepSeconds(0.12);
  ASSERT_TRUE(any.IsCompleted());
  EXPECT_EQ(any.Result(), 1u);
  answer.SetResult(true);

  std::vector<Task<int>> tasks{Task<>::FromResult(1), Task<>::FromResult(2)};
  EXPECT_EQ(Task<>::WhenAny(tasks).Result(), 0u);
  EXPECT_THROW(Task<>::WhenAny(std::vector<Task<int>>{}), ArgumentException);
}

namespace {
Task<void> AwaitRoutine(RoutineHandle h, Trace* trace) {
  co_await h;
  trace->Add("routine ended");
  co_await WaitForSeconds(0.05f);
  trace->Add("engine time passed");
}
struct Stepper : Component {
  Trace* trace = nullptr;
  Routine Steps(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame();
    trace->Add("steps done");
  }
};
}  // namespace

// Steps(2) ends in frame 2 and releases the task in that frame. The 0.05 s that follow are 3
// frames, which gives frame 5.
TEST_F(TaskTest, TaskAwaitsARoutineAndEngineTime) {
  auto& s = MakeObject("s").AddComponent<Stepper>([this](Stepper& x) { x.trace = &trace; });
  Task<void> t = AwaitRoutine(s.StartRoutine(s.Steps(2)), &trace);
  player.Step(6);
  EXPECT_EQ(trace.lines, (std::vector<std::string>{"steps done@2", "routine ended@2", "engine time passed@5"}));
  EXPECT_TRUE(t.IsCompletedSuccessfully());
  // A refused or finished routine counts as ended.
  Task<void> u = AwaitRoutine(RoutineHandle(), &trace);
  EXPECT_TRUE(trace.Has("routine ended@6"));
}
