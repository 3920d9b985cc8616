/*
 * Creates, copies, activates, finds and destroys scene objects, and decides when their components'
 * callbacks run. A new component goes through OnComponentAttached into the frame lists, then
 * OnComponentReady creates it at once or, inside a construction scope, leaves it to CloseScope.
 * Enabling queues it for RunStartUps, so OnStart waits for a later pass. The flags created_,
 * enableCalled_, startQueued_ and pendingCreation_ carry its state between these steps.
 * Destruction marks things dead and runs callbacks first; the memory stays until FreeDead, so
 * loops that are still running keep valid pointers.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/RefRemap.h"

namespace engine {

World& CurrentWorld() { return RuntimeContext::Current().GetWorld(); }

// The world is looked up once and kept, so the close reaches the same world as the open even if
// the current context changes in between.
ConstructionScope::ConstructionScope() : world_(CurrentWorld()) { world_.OpenScope(); }
ConstructionScope::~ConstructionScope() { world_.CloseScope(); }

World::World(RuntimeContext& context) : context_(context) {}

World::~World() = default;

SceneObject& World::CreateWithTransform(std::string name, Transform* parent, std::unique_ptr<Transform> transform,
                                        Component::Factory factory) {
  // A child joins its parent's scene, whatever scene is active; only roots take the active one.
  int scene = parent ? parent->GetSceneObject().SceneHandle() : activeScene_;
  auto object = std::make_unique<SceneObject>(std::move(name), scene);
  // Stays valid while objects_ grows, because the vector moves the owning pointers and not the
  // objects.
  SceneObject& ref = *object;
  objects_.push_back(std::move(object));
  Transform& t = *transform;
  ref.transform_ = &t;
  ref.Attach(std::move(transform), factory, 0);  // a transform has no frame callbacks
  t.created_ = true;                             // a transform has no callbacks of its own
  if (parent) {
    t.parent_ = parent;
    parent->children_.push_back(&t);
    parent->OnChildrenChanged();
  }
  // Transforms that derive their local values from the parent (rect transforms) compute them now.
  t.lastParentChangeKeptWorld_ = false;
  t.OnParentChanged();
  return ref;
}

void World::OnComponentAttached(Component& component) {
  order_.push_back(&component);
  const auto& systems = context_.Systems();
  // By index, with the size read again each time, so a system list that changes during a call
  // doesn't break the loop.
  for (size_t i = 0; i < systems.size(); ++i) systems[i]->ComponentAttached(component);
  if (component.callbacks_ & Component::kFixedStep) fixedSteppers_.push_back(&component);
  if (component.callbacks_ & Component::kUpdate) updaters_.push_back(&component);
  if (component.callbacks_ & Component::kLateUpdate) lateUpdaters_.push_back(&component);
}

// Start-up is queued once in a component's life. Disabling leaves it in the queue, and
// startQueued_ stops a second entry when it is enabled again before the pass.
void World::EnableCalled(Component& c) {
  c.enableCalled_ = true;
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  waitingForStart_.push_back(&c);
}

void World::RunStartUps(uint64_t sequenceLimit) {
  if (waitingForStart_.empty()) return;
  auto bySequence = [](const Component* a, const Component* b) { return a->InstanceId() < b->InstanceId(); };
  // The queue is emptied into a local batch, so components enabled by an OnStart collect in
  // waitingForStart_ and can't disturb the batch being walked.
  std::vector<Component*> batch;
  batch.swap(waitingForStart_);
  if (!std::is_sorted(batch.begin(), batch.end(), bySequence)) std::sort(batch.begin(), batch.end(), bySequence);
  // Components that became ready during the pass join it when they come later in creation order
  // than the one being started and existed when the pass began, exactly as a walk over the creation
  // order would have met them; the others wait for the next pass.
  for (size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    // Cleared before the checks: a component skipped here because it is disabled can then be
    // queued again by its next enable.
    c->startQueued_ = false;
    if (!c->IsAlive() || !c->created_ || !c->enableCalled_ || c->started_) continue;
    c->started_ = true;
    GuardedCallback(typeid(*c), "OnStart", [c] { c->OnStart(); });
    if (waitingForStart_.empty()) continue;
    // With a batch of ids 5 and 9 and a limit of 12, suppose the OnStart of 5 enables 3, 7 and 14.
    // Then 7 joins and the batch becomes 5, 7, 9, while 3 (already passed) and 14 (too new) stay
    // queued.
    auto joins = [&](const Component* w) {
      return w->InstanceId() > c->InstanceId() && w->InstanceId() < sequenceLimit;
    };
    if (std::none_of(waitingForStart_.begin(), waitingForStart_.end(), joins)) continue;
    std::vector<Component*> later;
    for (Component* w : waitingForStart_) {
      if (joins(w)) {
        batch.push_back(w);
      } else {
        later.push_back(w);
      }
    }
    waitingForStart_.swap(later);
    // Only the part after the current entry is sorted; what has already run must keep its place or
    // the index would meet it again.
    std::sort(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch.end(), bySequence);
  }
}

// A component on an inactive object gets no callbacks here; Propagate creates it when the object
// first becomes active.
void World::OnComponentReady(Component& component) {
  if (!component.IsAlive() || component.created_) return;
  if (scopeDepth_ > 0) {
    component.pendingCreation_ = true;
    pending_.push_back(&component);
    return;
  }
  if (component.GetSceneObject().ActiveInHierarchy()) RunCreation(component);
}

void World::CloseScope() {
  // Only the outermost close goes on: from depth 2 the count drops to 1 and returns, from depth 1
  // it reaches 0 and the waiting components run.
  if (scopeDepth_ == 0 || --scopeDepth_ > 0) return;
  // Callbacks may add components (outside any scope now, so theirs run at once) or open a new scope.
  std::vector<Component*> pending;
  pending.swap(pending_);
  // All flags are cleared before the first callback, so if one component's OnCreate activates
  // another's object, Propagate may create that one. The created_ check below then skips it.
  for (Component* c : pending) c->pendingCreation_ = false;
  for (Component* c : pending) {
    if (!c->IsAlive() || c->created_) continue;
    if (c->GetSceneObject().ActiveInHierarchy()) RunCreation(*c);
  }
}

void World::RunCreation(Component& c) {
  // Set before the callback, so an activation change made inside OnCreate can't start the creation
  // a second time.
  c.created_ = true;
  GuardedCallback(typeid(c), "OnCreate", [&c] { c.OnCreate(); });
  // OnCreate may have destroyed or disabled the component, deactivated its object, or already
  // caused the enable through OnEnabledChanged, so everything is tested again.
  if (!c.IsAlive() || !c.enabled_ || c.enableCalled_ || !c.GetSceneObject().ActiveInHierarchy()) return;
  // Marked before OnEnable runs: a component that disables itself there is then seen as enabled
  // and gets its OnDisable.
  EnableCalled(c);
  GuardedCallback(typeid(c), "OnEnable", [&c] { c.OnEnable(); });
  EnabledChanged(c);
}

void World::EnabledChanged(Component& c) {
  // By index: a system may go away during the calls.
  const auto& systems = context_.Systems();
  for (size_t i = 0; i < systems.size(); ++i) Guarded("enable change", [&] { systems[i]->ComponentEnabledChanged(c); });
}

void World::OnEnabledChanged(Component& c) {
  // Nothing is lost by returning: the new enabled_ value is read later, by RunCreation or by
  // Propagate when the object becomes active.
  if (!c.created_ || !c.GetSceneObject().ActiveInHierarchy()) return;
  if (c.enabled_ && !c.enableCalled_) {
    EnableCalled(c);
    GuardedCallback(typeid(c), "OnEnable", [&c] { c.OnEnable(); });
    EnabledChanged(c);
  } else if (!c.enabled_ && c.enableCalled_) {
    c.enableCalled_ = false;
    GuardedCallback(typeid(c), "OnDisable", [&c] { c.OnDisable(); });
    EnabledChanged(c);
  }
}

void World::OnActiveChanged(SceneObject& object, bool wasActiveInHierarchy) {
  bool now = object.ActiveInHierarchy();
  // The caller passes the state from before the change. Switching an object on under an inactive
  // parent gives false both times, so no callback runs.
  if (now == wasActiveInHierarchy) return;
  object.transform_->OnActiveInHierarchyChanged();
  Propagate(object, now);
}

void World::OnReparented(SceneObject& object, bool wasActiveInHierarchy) {
  Transform* parent = object.GetTransform().Parent();
  // An object that becomes a root keeps its scene handle. The handle is set before the activity
  // callbacks, so they already see the new scene.
  if (parent) SetSceneOfTree(object, parent->GetSceneObject().SceneHandle());
  OnActiveChanged(object, wasActiveInHierarchy);
}

void World::Propagate(SceneObject& object, bool nowActive) {
  // Index loops: callbacks may add components or children while this runs.
  for (size_t i = 0; i < object.components_.size() && object.IsAlive(); ++i) {
    Component* c = object.components_[i].get();
    if (!c->IsAlive()) continue;
    if (nowActive) {
      if (!c->created_) {
        // One still held by a construction scope is left to CloseScope, so that it isn't created
        // before its fields and references are set.
        if (!c->pendingCreation_) RunCreation(*c);
      } else if (c->enabled_ && !c->enableCalled_) {
        EnableCalled(*c);
        GuardedCallback(typeid(*c), "OnEnable", [c] { c->OnEnable(); });
        EnabledChanged(*c);
      }
    } else {
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        GuardedCallback(typeid(*c), "OnDisable", [c] { c->OnDisable(); });
        EnabledChanged(*c);
      }
      // Sent for each component that was alive at the check above, even one that was disabled or
      // never created. The list is copied because a system's call may change it.
      for (FrameSystem* s : std::vector<FrameSystem*>(context_.Systems()))
        Guarded("deactivation", [&] { s->ComponentDeactivated(*c); });
    }
  }
  if (!object.IsAlive()) return;
  // A copy, since callbacks further down may reparent or add children.
  std::vector<Transform*> children = object.transform_->Children();
  for (Transform* child : children) {
    SceneObject& o = child->GetSceneObject();
    // A child switched off itself was inactive before and after, so its subtree is skipped. The
    // comparison also drops children whose state a callback has since turned back.
    if (o.IsAlive() && o.activeSelf_ && o.ActiveInHierarchy() == nowActive) Propagate(o, nowActive);
  }
}

void World::Destroy(SceneObject& object) { DestroyTrees({&object}); }

void World::DestroyTrees(const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> tree;
  for (SceneObject* root : roots) {
    if (!root->IsAlive()) continue;
    // Unlinks the root from a surviving parent, which would otherwise keep a pointer to freed
    // memory. Links inside the tree stay.
    root->transform_->DetachFromParent();
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      tree.push_back(o);
      auto& kids = o->transform_->children_;
      // Pushed in reverse so that the first child is popped first: the tree is listed parent
      // before children, in sibling order.
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->GetSceneObject());
    }
  }
  // Everything reads absent before any callback runs.
  anyDead_ = true;
  for (SceneObject* o : tree) {
    o->MarkDead();
    for (auto& c : o->components_) c->MarkDead();
  }
  for (SceneObject* o : tree)
    for (size_t i = 0; i < o->components_.size(); ++i) RunDestroyCallbacks(*o->components_[i]);
}

void World::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  SceneObject& object = component.GetSceneObject();
  if (&component == object.transform_) {
    Log::Error("Can't remove the transform of \"{}\"; destroy the object instead.", object.Name());
    return;
  }
  auto& list = object.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it == list.end()) return;
  // Ownership moves to deadComponents_, so the component outlives its removal from the object and
  // its callbacks can still run on it.
  deadComponents_.push_back(std::move(*it));
  list.erase(it);
  anyDead_ = true;
  component.MarkDead();
  RunDestroyCallbacks(component);
}

// Callbacks mirror what the component has been through: OnDisable only if its enable is in force,
// OnDestroy only if it was created. Systems hear of it in between.
void World::RunDestroyCallbacks(Component& c) {
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    GuardedCallback(typeid(c), "OnDisable", [&c] { c.OnDisable(); });
  }
  for (FrameSystem* s : std::vector<FrameSystem*>(context_.Systems()))
    Guarded("destruction", [&] { s->ComponentDestroyed(c); });
  if (c.created_) GuardedCallback(typeid(c), "OnDestroy", [&c] { c.OnDestroy(); });
}

void World::SetSceneOfTree(SceneObject& object, int handle) {
  object.sceneHandle_ = handle;
  for (Transform* child : object.transform_->Children()) SetSceneOfTree(child->GetSceneObject(), handle);
}

void World::MarkPersistent(SceneObject& object) {
  if (!object.IsAlive()) return;
  // Starts from the root, so marking a child keeps the whole tree. DestroyScene selects roots by
  // handle and no longer matches it.
  SetSceneOfTree(object.transform_->Root().GetSceneObject(), kPersistentSceneHandle);
}

SceneObject& World::Instantiate(const Template& build, Transform* parent) {
  SceneObject* root;
  {
    ConstructionScope scope;
    root = &build(parent);
    // Done while the scope is open, so creation callbacks see the final parent even when the
    // template ignored the one it was given.
    if (root->transform_->Parent() != parent) root->transform_->SetParent(parent, false);
  }
  return *root;
}

// Copies the structure only, parents first, and records each original with its copy. Fields wait
// until the whole tree exists, since a reference may point to an object copied later.
SceneObject& World::CopyTree(const SceneObject& source, Transform* parent,
                             std::vector<std::pair<const Component*, Component*>>& pairs,
                             std::unordered_map<const Object*, Object*>& map) {
  const Transform& st = *source.transform_;
  auto transform = std::unique_ptr<Transform>(static_cast<Transform*>(st.CopyFactory()().release()));
  SceneObject& copy = CreateWithTransform(source.name_, parent, std::move(transform), st.CopyFactory());
  copy.tag_ = source.tag_;
  copy.layer_ = source.layer_;
  // Written directly, without activity callbacks; the components added next are not yet created.
  copy.activeSelf_ = source.activeSelf_;
  map[&source] = &copy;
  map[&st] = copy.transform_;
  pairs.emplace_back(&st, copy.transform_);
  for (const auto& c : source.components_) {
    if (c.get() == &st || !c->IsAlive()) continue;
    auto made = c->CopyFactory()();
    Component& ref = *made;
    ref.enabled_ = c->enabled_;
    copy.Attach(std::move(made), c->CopyFactory(), c->callbacks_);
    map[c.get()] = &ref;
    pairs.emplace_back(c.get(), &ref);
  }
  for (const Transform* child : st.Children()) CopyTree(child->GetSceneObject(), copy.transform_, pairs, map);
  return copy;
}

SceneObject& World::Instantiate(const SceneObject& source, Transform* parent) {
  if (!source.IsAlive()) throw ArgumentException("The object to copy has been destroyed.");
  // Declared before the pairs and the map, so it is destroyed after them: the copies' creation
  // callbacks run last, once all fields are filled in.
  ConstructionScope scope;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::unordered_map<const Object*, Object*> map;
  SceneObject& root = CopyTree(source, parent, pairs, map);
  {
    RefRemap remap(map);
    for (auto& [from, to] : pairs) to->CopyEditorFields(*from);
  }
  for (auto& [from, to] : pairs)
    if (to != to->GetSceneObject().transform_) OnComponentReady(*to);
  return root;
}

SceneObject* World::FindObject(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->IsAlive() && o->name_ == name && o->ActiveInHierarchy()) return o.get();
  return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->IsAlive() && o->tag_ == tag && o->ActiveInHierarchy()) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> World::RootObjects(int sceneHandle) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->IsAlive() && !o->transform_->Parent() && o->sceneHandle_ == sceneHandle) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> World::AllObjects() const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->IsAlive()) out.push_back(o.get());
  return out;
}

void World::DestroyScene(int sceneHandle) {
  // The whole scene at once: what one object's callbacks see of another (a popup answering its
  // caller, say) must not depend on which of them was created first.
  DestroyTrees(RootObjects(sceneHandle));
}

void World::DestroyAll() {
  // Walks a snapshot, so callbacks may change objects_. Roots that an earlier callback destroyed
  // are still in memory and are skipped as dead.
  for (SceneObject* o : AllObjects())
    if (!o->transform_->Parent()) Destroy(*o);
}

void World::FreeDead() {
  if (!anyDead_) return;
  anyDead_ = false;
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  // The lists of plain pointers are cleaned before the memory goes, because the test reads the
  // component itself. Indexes into them shift, so no loop over them may be running.
  std::erase_if(order_, dead);
  std::erase_if(fixedSteppers_, dead);
  std::erase_if(updaters_, dead);
  std::erase_if(lateUpdaters_, dead);
  std::erase_if(waitingForStart_, dead);
  std::erase_if(pending_, dead);
  deadComponents_.clear();
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o->IsAlive(); });
}

void World::BroadcastAppPause(bool paused) {
  // The count is fixed first, so components added by these callbacks are not told.
  size_t n = order_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = order_[i];
    if (c->IsAlive() && c->enableCalled_)
      GuardedCallback(typeid(*c), "OnAppPause", [c, paused] { c->OnAppPause(paused); });
  }
}

}  // namespace engine
