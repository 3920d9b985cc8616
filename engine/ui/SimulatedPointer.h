#pragma once

#include <deque>

#include "engine/ui/PointerSource.h"

namespace engine {

// A pointer driven by code. Every call queues one state, derived from the last queued one; each
// frame's sample takes the next queued state, so a press and a release queued together reach two
// frames in turn. With the queue empty the last state stays.
class SimulatedPointer : public PointerSource {
 public:
  // Makes a simulated pointer and registers it as the current context's pointer source.
  static SimulatedPointer& Install();

  // Moves the pointer (keeping the button as it is).
  void MoveTo(Vector2 position);
  // Moves the pointer there and holds the button.
  void Press(Vector2 position);
  // Holds the button where the pointer is.
  void Press();
  // Lets the button go where the pointer is.
  void Release();
  // Turns the scroll wheel once where the pointer is (one frame's sample carries the delta).
  void Scroll(Vector2 delta);
  // The pointer leaves the screen (a finger lifts): the button goes and nothing lies under it.
  void Leave();

  // The number of states still queued.
  size_t Pending() const { return queue_.size(); }
  PointerState Sample() override;

 private:
  void Queue(PointerState state);

  PointerState last_;     // the last state queued
  PointerState current_;  // the last state sampled
  std::deque<PointerState> queue_;
};

}  // namespace engine
