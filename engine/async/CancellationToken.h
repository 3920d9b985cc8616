#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

struct CancellationState;

// A registered cancel callback; disposing it (or destroying it) unregisters the callback.
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::shared_ptr<CancellationState> state, uint64_t id);
  CancellationRegistration(CancellationRegistration&& other) noexcept;
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration() { Dispose(); }

  // Unregisters the callback; a callback already running on another thread is not waited for.
  void Dispose();

 private:
  std::shared_ptr<CancellationState> state_;
  uint64_t id_ = 0;
};

// The receiving side of a cancellation: asked whether cancellation was requested, or registering a
// callback. A default token (None) can never be cancelled. Safe from any thread.
class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<CancellationState> state) : state_(std::move(state)) {}

  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  bool CanBeCanceled() const { return state_ != nullptr; }
  // Throws OperationCanceledException when cancellation was requested.
  void ThrowIfCancellationRequested() const;
  // Registers fn to run on the thread that cancels (at once, here, when cancellation was requested
  // already); callbacks run in the order they were registered, and an exception is logged.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> fn) const;

 private:
  std::shared_ptr<CancellationState> state_;
};

// The sending side: Cancel requests cancellation of every token it handed out. Copies share one
// state. Safe from any thread, except CancelAfter, which uses the main thread's timers.
class CancellationTokenSource {
 public:
  CancellationTokenSource();

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const;
  // Requests cancellation and runs the registered callbacks before returning; later calls do nothing.
  void Cancel();
  // Main thread: cancels once `milliseconds` of real time went by (in phase 5 of that frame).
  void CancelAfter(int milliseconds);

 private:
  std::shared_ptr<CancellationState> state_;
};

}  // namespace engine
