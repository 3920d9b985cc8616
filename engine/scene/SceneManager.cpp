/*
 * Queues scene loads and carries them out. The static load calls go to the current context's
 * manager and only record a request; EndOfFrame then performs at most one load per call, a plain
 * one before any asynchronous one. Both go through LoadNow, which destroys the old scene's
 * objects, makes a new handle the active one and runs the builder in a construction scope. An
 * asynchronous operation completes after that scope has closed.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void()> fn) {
  if (done_) {
    fn();
    return;
  }
  completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
  progress_ = 1;
  done_ = true;
  // With done_ already true, a callback that registers another has it run at once, so the list
  // being walked never grows.
  auto callbacks = std::move(completed_);
  for (auto& fn : callbacks) Guarded("scene load completion", fn);
}

SceneManager::SceneManager(RuntimeContext& context) : context_(context) {
  // Before the first load, objects join an untitled scene.
  active_ = Scene{nextHandle_++, -1, "Untitled"};
  context_.GetWorld().ActiveSceneHandle(active_.handle);
}

bool SceneManager::Known(int buildIndex, std::string_view what) const {
  if (buildIndex >= 0 && buildIndex < list_.Count()) return true;
  Log::Error("Scene '{}' couldn't be loaded because it is not in the scene list.", what);
  return false;
}

void SceneManager::RequestLoad(int buildIndex) {
  // There is one slot, so a later request in the same frame replaces an earlier one.
  if (Known(buildIndex, std::to_string(buildIndex))) pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::RequestLoadAsync(int buildIndex) {
  if (!Known(buildIndex, std::to_string(buildIndex))) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->progress_ = 0.9f;
  asyncLoads_.push_back({buildIndex, op});
  return op;
}

void SceneManager::LoadScene(int buildIndex) { RuntimeContext::Current().Scenes().RequestLoad(buildIndex); }

void SceneManager::LoadScene(std::string_view name) {
  auto& self = RuntimeContext::Current().Scenes();
  auto index = self.list_.IndexOf(name);
  if (!index) {
    Log::Error("Scene '{}' couldn't be loaded because it is not in the scene list.", name);
    return;
  }
  self.RequestLoad(*index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return RuntimeContext::Current().Scenes().RequestLoadAsync(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto& self = RuntimeContext::Current().Scenes();
  auto index = self.list_.IndexOf(name);
  if (!index) {
    Log::Error("Scene '{}' couldn't be loaded because it is not in the scene list.", name);
    return nullptr;
  }
  return self.RequestLoadAsync(*index);
}

Scene SceneManager::GetActiveScene() { return RuntimeContext::Current().Scenes().active_; }

void SceneManager::LoadNow(int buildIndex) {
  if (!Known(buildIndex, std::to_string(buildIndex))) return;
  World& world = context_.GetWorld();
  world.DestroyScene(active_.handle);
  // The old handle had to be used before this line overwrites it. Loading the same scene twice
  // gives two different handles.
  active_ = Scene{nextHandle_++, buildIndex, list_.NameAt(buildIndex)};
  world.ActiveSceneHandle(active_.handle);
  ConstructionScope scope;
  Scene built = active_;
  Guarded("scene builder " + built.name, [&] { list_.BuilderAt(buildIndex)(built); });
}

void SceneManager::EndOfFrame() {
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    // Cleared before the load, so a request made by the new scene's builder is kept for the next
    // call.
    pendingLoad_ = -1;
    LoadNow(index);
    return;
  }
  // Only the front is checked: an operation that holds its activation also holds those queued
  // behind it.
  if (!asyncLoads_.empty() && asyncLoads_.front().operation->AllowSceneActivation()) {
    AsyncLoad load = asyncLoads_.front();
    asyncLoads_.pop_front();
    LoadNow(load.buildIndex);
    load.operation->Complete();
  }
}

}  // namespace engine
