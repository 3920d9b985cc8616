#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/core/Clock.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"
#include "engine/values/PropertyTable.h"

// Property changes against their anchors, measured in the same run: a plain compare-and-store, and a
// plain signal (a list of functions called after the store, the work a light signal library does).

namespace {

// The setters here and in the anchors are always inlined into the loops, so that each side measures
// its write, not whether GCC's inliner took a setter that is called from several benchmarks.
#define QUOR_BENCH_INLINE [[gnu::always_inline]] inline

class Counter : public Lumard::Binding::BindableComponentBase {
 public:
  int Value() const { return value_; }
  QUOR_BENCH_INLINE void Value(int v) { SetProperty(value_, v, "Value"); }

 private:
  int value_ = 0;
};

struct Listener {
  long calls = 0;
  void Changed(Lumard::Binding::IBindingNotify*, const Lumard::Binding::PropertyChangedExtendedEventArgs&) { ++calls; }
};

struct Fixture {
  // Measured as the app runs: a test player made by an earlier benchmark turns the tests' property
  // name checks on for the whole process, and each checked write would pay for a look-up.
  Fixture() : context(std::make_unique<engine::ManualClock>()), checks(engine::PropertyNameChecks::Enabled()) {
    engine::PropertyNameChecks::Enable(false);
    context.Logger().EchoToStderr(false);
    counter = &engine::CreateObject("counter").AddComponent<Counter>();
  }
  ~Fixture() { engine::PropertyNameChecks::Enable(checks); }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;
  // Subscribes as the app's bindings do, with the member named at compile time; `runtimeBound` uses
  // a member pointer held in the delegate instead (one more indirect call per raise).
  void Subscribe(Listener& listener, int times, bool runtimeBound = false) {
    using Handler = Lumard::Binding::PropertyChangedEventHandlerEnhanced;
    for (int i = 0; i < times; ++i)
      counter->SubscribePropertyChanged(runtimeBound ? Handler::Bind(&listener, &Listener::Changed)
                                                     : Handler::Bind<&Listener::Changed>(&listener));
  }
  engine::RuntimeContext context;
  bool checks;
  Counter* counter;
};

// The anchor of the no-subscriber case: compare, store.
class PlainProperty {
 public:
  QUOR_BENCH_INLINE void Set(int v) {
    if (value_ == v) return;
    value_ = v;
  }

 private:
  int value_ = 0;
};

// The anchor of the subscriber cases: compare, store, then call each slot with the new value.
class PlainSignalProperty {
 public:
  QUOR_BENCH_INLINE void Set(int v) {
    if (value_ == v) return;
    value_ = v;
    for (const auto& slot : slots) slot(value_);
  }
  std::vector<std::function<void(const int&)>> slots;

 private:
  int value_ = 0;
};

void AnchorCompareAndStore(benchmark::State& state) {
  PlainProperty p;
  int v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&p);
    p.Set(++v);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(AnchorCompareAndStore);

void AnchorPlainSignal(benchmark::State& state) {
  PlainSignalProperty p;
  long calls = 0;
  for (int i = 0; i < state.range(0); ++i) p.slots.emplace_back([&calls](const int&) { ++calls; });
  int v = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&p);
    p.Set(++v);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(AnchorPlainSignal)->Arg(1)->Arg(8);

// A write of the value the property already holds: one comparison.
void SetPropertyUnchanged(benchmark::State& state) {
  Fixture f;
  f.counter->Value(1);
  for (auto _ : state) {
    f.counter->Value(1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(SetPropertyUnchanged);

// A change nobody listens to: the comparison, the store and the subscriber check.
void SetPropertyChangedNoSubscriber(benchmark::State& state) {
  Fixture f;
  int v = 0;
  for (auto _ : state) {
    f.counter->Value(++v);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(SetPropertyChangedNoSubscriber);

// A change with subscribers: the values are packaged and the event raised.
void SetPropertyChangedWithSubscribers(benchmark::State& state) {
  Fixture f;
  Listener listener;
  f.Subscribe(listener, static_cast<int>(state.range(0)));
  int v = 0;
  for (auto _ : state) {
    f.counter->Value(++v);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listener.calls);
}
BENCHMARK(SetPropertyChangedWithSubscribers)->Arg(1)->Arg(8);

// The same with one subscriber bound through a member pointer held at run time.
void SetPropertyChangedWithRuntimeBoundSubscriber(benchmark::State& state) {
  Fixture f;
  Listener listener;
  f.Subscribe(listener, 1, true);
  int v = 0;
  for (auto _ : state) {
    f.counter->Value(++v);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listener.calls);
}
BENCHMARK(SetPropertyChangedWithRuntimeBoundSubscriber);

}  // namespace
