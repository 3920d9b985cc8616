#include <benchmark/benchmark.h>

#include <memory>

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/core/Clock.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"

namespace {

class Counter : public Lumard::Binding::BindableComponentBase {
 public:
  int Value() const { return value_; }
  void Value(int v) { SetProperty(value_, v, "Value"); }

 private:
  int value_ = 0;
};

struct Listener {
  long calls = 0;
  void Changed(Lumard::Binding::IBindingNotify*, const Lumard::Binding::PropertyChangedExtendedEventArgs&) { ++calls; }
};

struct Fixture {
  Fixture() : context(std::make_unique<engine::ManualClock>()) {
    context.Logger().EchoToStderr(false);
    counter = &engine::CreateObject("counter").AddComponent<Counter>();
  }
  engine::RuntimeContext context;
  Counter* counter;
};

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

// A change with one subscriber: the values are packaged and the event raised.
void SetPropertyChangedOneSubscriber(benchmark::State& state) {
  Fixture f;
  Listener listener;
  f.counter->SubscribePropertyChanged(
      Lumard::Binding::PropertyChangedEventHandlerEnhanced::Bind(&listener, &Listener::Changed));
  int v = 0;
  for (auto _ : state) {
    f.counter->Value(++v);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(listener.calls);
}
BENCHMARK(SetPropertyChangedOneSubscriber);

}  // namespace
