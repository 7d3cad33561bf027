// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Index: [SECTION] current engine, [SECTION] scenes, [SECTION] lifecycle,
// [SECTION] frame, [SECTION] destroy, [SECTION] routines
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

// [SECTION] current engine -----------------------------------------------------------------

namespace {
Engine* g_current = nullptr;
}

// The newest engine becomes the current one and restarts the shared clock, so constructing a
// second engine also resets time for the first.
Engine::Engine() : survivors_(std::make_unique<Scene>("DontDestroyOnLoad")), active_(std::make_unique<Scene>("Untitled")) {
  g_current = this;
  Time::Reset();
}

Engine::~Engine() {
  // Everything goes, with its OnDisable and OnDestroy, as on a quit.
  for (Scene* s : {active_.get(), survivors_.get()}) {
    while (!s->roots_.empty()) DestroyNow(s->roots_.back().get());
  }
  routines_.clear();
  graveyard_.clear();
  // A newer engine may have become current meanwhile; it must stay so.
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("No engine is running");
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

// Keeps one failing hook from ending the frame: a std::exception is logged under the hook's name
// and the caller goes on with the next component.
void Engine::Guard(const char* hook, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogError(std::string(hook) + ": " + e.what());
  }
}

void Engine::AddSystem(System* s) {
  // Systems are called in the order they were added, and are held as plain pointers that the
  // engine does not free.
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Engine::RemoveSystem(System* s) { std::erase(systems_, s); }

void Engine::ForEachLoadedScene(const std::function<void(Scene&)>& fn) {
  fn(*survivors_);
  fn(*active_);
}

// [SECTION] scenes -------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Engine::IsSceneRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

bool Engine::LoadSceneNow(std::string_view name) {
  if (!IsSceneRegistered(name)) {
    Debug::LogError("Scene '" + std::string(name) + "' cannot be loaded: no scene of that name is registered");
    return false;
  }
  ApplySceneLoad(std::string(name));
  return true;
}

bool Engine::RequestLoad(std::string_view name) {
  if (!IsSceneRegistered(name)) {
    Debug::LogError("Scene '" + std::string(name) + "' cannot be loaded: no scene of that name is registered");
    return false;
  }
  // Only the name is kept, so a second request in the same frame replaces the first. Step applies
  // it after the deferred destroys.
  pendingLoad_ = std::string(name);
  return true;
}

std::shared_ptr<AsyncOperation> Engine::RequestLoadAsync(std::string_view name) {
  if (!IsSceneRegistered(name)) {
    Debug::LogError("Scene '" + std::string(name) + "' cannot be loaded: no scene of that name is registered");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  asyncLoads_.push_back(op);
  return op;
}

void Engine::ApplySceneLoad(const std::string& name) {
  // Systems are told while the old objects still exist, so they can let go of them before the
  // hooks of destruction run.
  for (System* s : systems_) s->OnSceneUnloaded();
  while (!active_->roots_.empty()) DestroyNow(active_->roots_.back().get());
  auto scene = std::make_unique<Scene>(name);
  // The old scene object stays until its dead objects are freed: they still point at it.
  retiredScenes_.push_back(std::move(active_));
  active_ = std::move(scene);
  BuildScope scope;
  // The new scene is already active here. If the builder throws, the error is logged and whatever
  // it had built stays in the scene.
  Guard("Scene build", [&] { builders_.at(name)(*active_); });
}

void Engine::FinishAsyncLoads() {
  // A load in memory is quick: one allowed to activate does so in the first frame after it
  // was asked for; one held back reports 0.45 and then 0.9, where it holds until it may
  // activate. The scene then replaces the active one and the load is done.
  for (std::size_t i = 0; i < asyncLoads_.size(); ++i) {
    auto op = asyncLoads_[i];
    if (op->progress < 0.9f && !op->allowSceneActivation) {
      op->progress = op->progress < 0.45f ? 0.45f : 0.9f;
    } else if (op->allowSceneActivation) {
      asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
      ApplySceneLoad(op->sceneName);
      op->progress = 1.0f;
      op->isDone = true;
      return;  // one activation a frame; any other load waits
    }
  }
}

// Moves the whole tree of the object to the surviving scene. Ownership of the root passes from one
// root list to the other and every object in the tree gets the new scene pointer; no lifecycle
// hook is called.
void Engine::MakeSurvivor(GameObject* object) {
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  if (root != object) Debug::LogWarning("DontDestroyOnLoad only works for root objects; the root above is kept");
  Scene& from = *root->scene_;
  if (&from == survivors_.get()) return;
  auto it = std::find_if(from.roots_.begin(), from.roots_.end(), [&](auto& p) { return p.get() == root; });
  if (it == from.roots_.end()) return;
  std::unique_ptr<GameObject> held = std::move(*it);
  from.roots_.erase(it);
  root->ForEachInTree([&](GameObject& g) { g.scene_ = survivors_.get(); });
  survivors_->roots_.push_back(std::move(held));
}

// [SECTION] lifecycle ----------------------------------------------------------------------

void Engine::ComponentAttached(Component* c) {
  // While a build is open, waking is put off so that an Awake can find objects that are built
  // after its own.
  if (building_ > 0) {
    awakeQueue_.push_back(c);
    return;
  }
  if (c->gameObject().activeInHierarchy()) Awaken(c);
}

void Engine::EndBuild() {
  // Builds can nest; only the end of the outermost one wakes the queued components.
  if (--building_ > 0) return;
  // Components made during Awake of these join the queue and are handled in the same loop.
  for (std::size_t i = 0; i < awakeQueue_.size(); ++i) {
    Component* c = awakeQueue_[i].get();
    // A component can be queued twice, here and by ActivateTree, so awoken_ is checked again. One
    // on an inactive object is passed over and wakes when ActivateTree reaches it.
    if (c && !c->awoken_ && c->gameObject().activeInHierarchy()) Awaken(c);
  }
  awakeQueue_.clear();
}

void Engine::Awaken(Component* c) {
  // Set before the hook, so that activation changes made inside Awake do not wake the component a
  // second time. Awake runs even for a disabled component; only OnEnable depends on the flag.
  c->awoken_ = true;
  Guard("Awake", [&] { c->Awake(); });
  if (c->alive() && c->enabled_ && c->gameObject().activeInHierarchy()) DeliverEnable(c);
}

void Engine::DeliverEnable(Component* c) {
  // enabledDelivered_ pairs the hooks: OnEnable is not repeated until an OnDisable has been
  // delivered.
  if (c->enabledDelivered_ || c->destroying_) return;
  c->enabledDelivered_ = true;
  Guard("OnEnable", [&] { c->OnEnable(); });
  // Start happens once in a component's life, so enabling it again after Start queues nothing.
  if (!c->started_ && !c->startQueued_ && c->alive()) {
    c->startQueued_ = true;
    startQueue_.push_back(c);
  }
}

void Engine::DeliverDisable(Component* c) {
  if (!c->enabledDelivered_) return;
  // Cleared before the hook, so disabling or destroying the component from inside OnDisable does
  // not call the hook again.
  c->enabledDelivered_ = false;
  Guard("OnDisable", [&] { c->OnDisable(); });
}

void Engine::ComponentEnabledChanged(Component* c) {
  if (!c->awoken_) return;  // Awake (and OnEnable) still to come
  if (c->enabled_)
    DeliverEnable(c);
  else
    DeliverDisable(c);
}

void Engine::ActivateTree(GameObject& g) {
  // Parent first; inactive children keep their subtree asleep.
  std::vector<Component*> comps;
  // Hooks may add or remove components, so the walk uses a copy of the list. The pointers stay
  // valid because removed components wait in graveyard_. Each step checks the object again, as an
  // earlier hook may have deactivated it.
  for (auto& c : g.components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (!c->alive() || !g.activeInHierarchy()) continue;
    if (!c->awoken_) {
      if (building_ > 0)
        awakeQueue_.push_back(c);
      else
        Awaken(c);
    } else if (c->enabled_) {
      DeliverEnable(c);
    }
  }
  std::vector<GameObject*> kids;
  for (auto& ch : g.children_) kids.push_back(ch.get());
  for (GameObject* ch : kids)
    if (ch->alive() && ch->activeSelf_ && g.activeInHierarchy()) ActivateTree(*ch);
}

void Engine::DeactivateTree(GameObject& g) {
  std::vector<Component*> comps;
  for (auto& c : g.components_) comps.push_back(c.get());
  for (Component* c : comps) {
    if (!c->alive()) continue;
    DeliverDisable(c);
    // Deactivating the object ends its routines for good; activating it again does not resume
    // them. Disabling just the component, through ComponentEnabledChanged, leaves them running.
    StopRoutines(c);
  }
  std::vector<GameObject*> kids;
  for (auto& ch : g.children_) kids.push_back(ch.get());
  for (GameObject* ch : kids)
    if (ch->alive() && ch->activeSelf_) DeactivateTree(*ch);
}

// [SECTION] frame --------------------------------------------------------------------------

template <class Fn>
void Engine::WalkComponents(Fn&& fn) {
  // The list is taken first so that objects made or destroyed during the walk do not upset
  // it; each component is checked again just before its call.
  std::size_t base = walkList_.size();
  // Parents come before their children, and survivors before the active scene. Components that
  // have not had Start are left out, so no Update precedes it.
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    if (!g.activeSelf_ || !g.alive()) return;
    for (auto& c : g.components_)
      if (c->enabled_ && c->started_) walkList_.push_back(c.get());
    for (auto& ch : g.children_) collect(*ch);
  };
  for (Scene* s : {survivors_.get(), active_.get()})
    for (auto& r : s->roots_) collect(*r);
  ++walking_;
  // A hook may begin another walk, for example by calling Quit. Each walk appends to the shared
  // list, reads from its own base and cuts the list back to it, leaving the outer walk's entries
  // untouched.
  for (std::size_t i = base; i < walkList_.size(); ++i) {
    Component* c = walkList_[i];
    if (c->alive() && c->isActiveAndEnabled()) fn(c);
  }
  --walking_;
  walkList_.resize(base);
}

void Engine::RunStarts() {
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    if (!c) continue;
    // Cleared even when Start is skipped below; a component disabled before its turn can then be
    // queued again by its next OnEnable.
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    Guard("Start", [&] { c->Start(); });
  }
  startQueue_.clear();
}

void Engine::RunFixedUpdates() {
  fixedAccumulator_ += Time::deltaTime;
  const float dt = Time::deltaTime;
  // With a fixed step of 0.02, a frame of 0.05 runs two passes and carries 0.01 over. The small
  // tolerance keeps rounding from delaying a due pass, and the test for a positive step prevents
  // an endless loop.
  while (fixedAccumulator_ + 1e-6 >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    Time::fixedTime += Time::fixedDeltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    WalkComponents([](Component* c) { Guard("FixedUpdate", [&] { c->FixedUpdate(); }); });
  }
  // The fixed passes saw the fixed step as deltaTime; Update and the later stages need the frame's
  // own value back.
  Time::deltaTime = dt;
}

void Engine::Step(float dt) {
  // Requests made during this frame are for the next one.
  frameRequested_ = false;
  woken_.store(false, std::memory_order_relaxed);
  // Time.
  if (!(dt >= 0)) dt = 0;
  ++frame_;
  Time::frameCount = frame_;
  Time::unscaledDeltaTime = dt;
  Time::unscaledTime += dt;
  // This frame answers every moment it reaches (within the grain of the float clock).
  std::erase_if(wakeAt_, [](double t) { return t <= Time::unscaledTime + 1e-4; });
  Time::deltaTime = std::min(dt, Time::maximumDeltaTime) * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::smoothDeltaTime = frame_ == 1 ? Time::deltaTime : Time::smoothDeltaTime + (Time::deltaTime - Time::smoothDeltaTime) * 0.2f;

  // 1. Input.
  for (System* s : systems_) s->PollInput();
  // 2. Activation of a finished asynchronous load.
  FinishAsyncLoads();
  // 3. Start.
  RunStarts();
  // 4. FixedUpdate.
  RunFixedUpdates();
  // 5. Pointer events.
  for (System* s : systems_) s->DispatchPointerEvents();
  // 6. Update.
  WalkComponents([](Component* c) { Guard("Update", [&] { c->Update(); }); });
  // 7. Routines waiting for the next frame or for seconds; tweens.
  ResumeRoutines(false);
  for (System* s : systems_) s->AdvanceAnimations(Time::deltaTime);
  // 8. LateUpdate.
  WalkComponents([](Component* c) { Guard("LateUpdate", [&] { c->LateUpdate(); }); });
  // 9. Render.
  for (System* s : systems_) s->Render();
  // 10. End-of-frame routines.
  ResumeRoutines(true);
  // 11. Deferred destroys, then a requested scene load.
  FlushDestroys();
  if (!pendingLoad_.empty()) {
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    ApplySceneLoad(name);
  }
  FlushDead();
}

void Engine::RequestFrameAt(double time) {
  // Paused time never reaches it.
  if (Time::timeScale > 0) RequestFrameIn((time - Time::time) / Time::timeScale);
}

void Engine::RequestFrameIn(double realSeconds) {
  if (!(realSeconds < kAtRest)) return;
  const double at = Time::unscaledTime + std::max(0.0, realSeconds);
  // The same moment asked for again (a timer asking every frame) is kept once; a millisecond
  // apart is the same moment to a frame loop.
  for (double t : wakeAt_)
    if (std::abs(t - at) < 1e-3) return;
  if (wakeAt_.capacity() == wakeAt_.size()) wakeAt_.reserve(std::max<std::size_t>(16, wakeAt_.size() * 2));
  wakeAt_.push_back(at);
}

double Engine::SecondsUntilNextFrame() const {
  if (frameRequested_ || woken_.load(std::memory_order_acquire) || !pendingLoad_.empty() || !asyncLoads_.empty() ||
      !startQueue_.empty())
    return 0;
  double real = kAtRest;
  for (double t : wakeAt_) real = std::min(real, t - Time::unscaledTime);
  double game = kAtRest;  // seconds of the frame clock
  for (const auto& r : routines_) {
    if (r->done) continue;
    if (r->wait != WaitKind::Seconds) return 0;  // a frame, the end of a frame, a condition
    game = std::min(game, r->wakeTime - Time::time);
  }
  for (const PendingDestroy& d : destroyQueue_)
    if (*d.life) game = std::min(game, d.when - Time::time);
  if (game < kAtRest) {
    // Paused time never reaches a timed wait.
    if (Time::timeScale > 0) real = std::min(real, std::max(0.0, game / Time::timeScale));
  }
  for (const System* s : systems_) real = std::min(real, s->SecondsUntilNeeded());
  return std::max(0.0, real);
}

void Engine::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::Quit() {
  // Reaches only started components that are enabled and active, and destroys nothing.
  WalkComponents([](Component* c) { Guard("OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

// [SECTION] destroy ------------------------------------------------------------------------

void Engine::QueueDestroy(Object* target, float delay) {
  // Even a zero or negative delay waits for FlushDestroys at the end of a frame. The due time is
  // on the scaled clock, so a paused game does not bring it nearer.
  destroyQueue_.push_back({target->liveness(), target, static_cast<double>(Time::time) + std::max(0.0f, delay)});
  if (auto* g = dynamic_cast<GameObject*>(target)) g->destroyQueued_ = true;
}

void Engine::FlushDestroys() {
  // Destroying can queue more (OnDestroy may destroy others); those due go in this frame too.
  for (std::size_t i = 0; i < destroyQueue_.size();) {
    // A copy, because the entry is erased before its target is destroyed and the hooks may grow
    // the queue. The life flag is read before the target pointer, which may no longer be valid.
    PendingDestroy d = destroyQueue_[i];
    if (!*d.life) {
      destroyQueue_.erase(destroyQueue_.begin() + static_cast<long>(i));
      continue;
    }
    if (d.when > Time::time + 1e-6) {
      ++i;
      continue;
    }
    destroyQueue_.erase(destroyQueue_.begin() + static_cast<long>(i));
    if (auto* g = dynamic_cast<GameObject*>(d.target))
      DestroyNow(g);
    else if (auto* c = dynamic_cast<Component*>(d.target))
      DestroyNow(c);
    // The hooks may have added or outdated entries anywhere in the queue, so the scan starts over.
    i = 0;
  }
}

void Engine::DestroyTree(GameObject& g) {
  // Children first, then the object's own components from last to first.
  std::vector<GameObject*> kids;
  for (auto& ch : g.children_) kids.push_back(ch.get());
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if ((*it)->alive()) DestroyTree(**it);
  for (auto it = g.components_.rbegin(); it != g.components_.rend(); ++it) {
    Component* c = it->get();
    if (!c->alive()) continue;
    c->destroying_ = true;
    DeliverDisable(c);
    StopRoutines(c);
    // A component that never had Awake gets no OnDestroy either.
    if (c->awoken_) Guard("OnDestroy", [&] { c->OnDestroy(); });
  }
  // Marked only after all the hooks, so each OnDestroy still finds the object's other components
  // alive.
  for (auto& c : g.components_) c->MarkDestroyed();
  g.MarkDestroyed();
}

void Engine::DestroyNow(GameObject* g) {
  if (!g || !g->alive()) return;
  DestroyTree(*g);
  auto& holder = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
  auto it = std::find_if(holder.begin(), holder.end(), [&](auto& p) { return p.get() == g; });
  if (it == holder.end()) return;
  // Only the top object changes hands; its children stay inside it and are freed with it.
  std::unique_ptr<GameObject> held = std::move(*it);
  holder.erase(it);
  // Freed at the end of the frame: the caller may be one of its components.
  graveyard_.push_back(std::move(held));
}

void Engine::DestroyNow(Component* c) {
  if (!c || !c->alive()) return;
  GameObject& g = c->gameObject();
  if (c == &g.transform()) {
    Debug::LogError("A Transform cannot be destroyed; destroy its GameObject instead");
    return;
  }
  c->destroying_ = true;
  DeliverDisable(c);
  StopRoutines(c);
  if (c->awoken_) Guard("OnDestroy", [&] { c->OnDestroy(); });
  c->MarkDestroyed();
  auto it = std::find_if(g.components_.begin(), g.components_.end(), [&](auto& p) { return p.get() == c; });
  if (it == g.components_.end()) return;
  std::unique_ptr<Component> held = std::move(*it);
  g.components_.erase(it);
  graveyard_.push_back(std::move(held));
}

void Engine::FlushDead() {
  // An outer walk or a running routine may still hold plain pointers to dead objects, so freeing
  // waits for a later frame.
  if (walking_ > 0 || resuming_ > 0) return;
  // The order matters: routines go before the components that own them, and dead objects before
  // the retired scenes they point at.
  SweepRoutines();
  graveyard_.clear();
  retiredScenes_.clear();
}

// [SECTION] routines -----------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return 0;
  if (!owner->alive() || !owner->gameObject().activeInHierarchy()) {
    Debug::LogWarning("Routine couldn't be started because the object '" + owner->gameObject().name +
                      "' is inactive");
    return 0;
  }
  auto state = std::make_unique<RoutineState>();
  RoutineState* s = state.get();
  s->id = ++lastRoutine_;
  s->owner = owner;
  s->ownerLife = owner->liveness();
  s->root = std::move(routine);
  s->root.handle().promise().state = s;
  s->resumePoint = s->root.handle();
  // Listed before its first run, so that the routine can be stopped from within that run. The
  // state is on the heap, so s stays valid if the list grows when the routine starts others.
  routines_.push_back(std::move(state));
  Resume(s);
  return s->id;
}

void Engine::Resume(RoutineState* s) {
  // The old wait is cleared first because the resumed code records its next one through Suspend
  // before control returns here.
  s->wait = WaitKind::None;
  s->until = nullptr;
  ++resuming_;
  s->running = true;
  s->resumePoint.resume();
  s->running = false;
  --resuming_;
}

void Engine::StopRoutine(Component* owner, RoutineId id) {
  // Only marks the routine; SweepRoutines frees it later. That lets a routine stop itself while
  // its own code is running.
  for (auto& s : routines_)
    if (s->id == id && s->owner == owner) s->done = true;
}

void Engine::StopRoutines(Component* owner) {
  for (auto& s : routines_)
    if (s->owner == owner) s->done = true;
}

void Engine::Suspend(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, double seconds,
                     std::function<bool()> until) {
  if (!s) return;
  s->resumePoint = h;
  s->wait = kind;
  s->wakeTime = static_cast<double>(Time::time) + seconds;
  // The frame number keeps a wait from ending in the frame it began: a next-frame wait made during
  // Update of frame 5 is first due in frame 6.
  s->waitFrame = frame_;
  s->until = std::move(until);
}

void Engine::ResumeRoutines(bool endOfFrame) {
  // Those due are picked first, so a routine that waits again is not resumed twice.
  resumeList_.clear();
  for (auto& up : routines_) {
    RoutineState* s = up.get();
    if (s->done) continue;
    // The life flag must be tested first, since the owner pointer may be stale once it is false.
    if (!*s->ownerLife || !static_cast<Component*>(s->owner)->gameObject().activeInHierarchy()) {
      s->done = true;
      continue;
    }
    bool due = false;
    switch (s->wait) {
      case WaitKind::EndOfFrame: due = endOfFrame; break;
      case WaitKind::NextFrame: due = !endOfFrame && s->waitFrame < frame_; break;
      // A wait of 0.5 begun at time 1.0 ends in the first frame whose time reaches 1.5; a wait of
      // 0 begun in Update can end in the same frame.
      case WaitKind::Seconds: due = !endOfFrame && Time::time + 1e-6 >= s->wakeTime; break;
      case WaitKind::Until: due = !endOfFrame && s->waitFrame < frame_; break;
      case WaitKind::None: break;
    }
    if (due) resumeList_.push_back(s->id);
  }
  for (RoutineId id : resumeList_) {
    // Looked up by id and checked again, because a routine resumed earlier in this loop may have
    // stopped this one.
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](auto& p) { return p->id == id; });
    if (it == routines_.end()) continue;
    RoutineState* s = it->get();
    if (s->done || !*s->ownerLife) continue;
    if (s->wait == WaitKind::Until) {
      // A condition that throws counts as not met and is tried again next frame.
      bool ok = false;
      Guard("WaitUntil", [&] { ok = s->until(); });
      if (!ok) continue;
    }
    Resume(s);
  }
  SweepRoutines();
}

void Engine::SweepRoutines() {
  // A routine being resumed may have led here, and its frame must not be freed beneath it.
  if (resuming_ > 0) return;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return s->done && !s->running; });
}

}  // namespace engine
