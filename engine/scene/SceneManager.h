#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/SceneList.h"

namespace engine {

class RuntimeContext;

// A loaded scene as callers see it.
struct Scene {
  int handle = 0;
  int buildIndex = -1;
  std::string name;
  bool IsValid() const { return handle != 0; }
};

// Loads the scenes of the scene list. A load destroys every object of the active scene (persistent
// objects stay), then builds the new scene inside one construction scope, so all its creation
// callbacks run before any of its start-ups. Loads take effect at the end of the frame.
class SceneManager {
 public:
  explicit SceneManager(RuntimeContext& context);

  void SetSceneList(SceneList list) { list_ = std::move(list); }
  const SceneList& List() const { return list_; }

  // Requests a load at the end of the current frame; an unknown scene is logged and ignored.
  static void LoadScene(int buildIndex);
  static void LoadScene(std::string_view name);
  // Starts a load that can hold its activation; null for an unknown scene (logged).
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene GetActiveScene();

  // Loads a scene now, outside the frame (the app's first scene, tests).
  void LoadNow(int buildIndex);
  // Called by the frame loop in phase 8.
  void EndOfFrame();

  const Scene& ActiveScene() const { return active_; }
  void RequestLoad(int buildIndex);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(int buildIndex);

 private:
  bool Known(int buildIndex, std::string_view what) const;

  RuntimeContext& context_;
  SceneList list_;
  Scene active_;
  int nextHandle_ = 1;
  int pendingLoad_ = -1;
  struct AsyncLoad {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
  };
  std::deque<AsyncLoad> asyncLoads_;
};

}  // namespace engine
