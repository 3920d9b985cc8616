#pragma once

#include <functional>
#include <vector>

namespace engine {

// A scene load in progress. With activation held, the load waits at a progress of 0.9 and the old
// scene runs on; once activation is allowed, the switch happens at the end of that frame.
class AsyncOperation {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool AllowSceneActivation() const { return allowActivation_; }
  void AllowSceneActivation(bool allow) { allowActivation_ = allow; }
  // Runs fn when the operation is done (at once when it is done already).
  void OnCompleted(std::function<void()> fn);

 private:
  friend class SceneManager;
  void Complete();

  float progress_ = 0;
  bool done_ = false;
  bool allowActivation_ = true;
  std::vector<std::function<void()>> completed_;
};

}  // namespace engine
