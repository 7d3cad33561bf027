// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Engine: the runtime that owns the loaded scenes and runs the frame. Step(dt) runs one
// frame in this order: input, activation of a finished asynchronous load, Start, FixedUpdate
// (0.02 s steps), pointer events, Update, routines and tweens, LateUpdate, render,
// end-of-frame routines, deferred destroys and then a requested scene load.
// Systems (input, UI events, tweens, renderer) plug into their stage through System.
#pragma once

#include <atomic>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// "No frame is needed until something happens": see Engine::SecondsUntilNextFrame.
inline constexpr double kAtRest = std::numeric_limits<double>::infinity();

// A facility that takes part in the frame at fixed stages.
class System {
 public:
  virtual ~System() = default;
  virtual void PollInput() {}
  virtual void DispatchPointerEvents() {}
  virtual void AdvanceAnimations(float /*deltaTime*/) {}
  virtual void Render() {}
  virtual void OnSceneUnloaded() {}
  // How soon this system needs another frame, in seconds: 0 for the next one (input waiting,
  // an animation running), kAtRest while it is still.
  virtual double SecondsUntilNeeded() const { return kAtRest; }
};

class Engine {
 public:
  Engine();  // becomes the current engine, with an empty active scene "Untitled"
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  void RegisterScene(std::string name, SceneBuilder builder);
  bool IsSceneRegistered(std::string_view name) const;
  // Builds a registered scene at once as the active scene (the app's first scene, tests).
  bool LoadSceneNow(std::string_view name);
  // Asks for a load at the end of the current frame.
  bool RequestLoad(std::string_view name);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(std::string_view name);

  Scene& activeScene() { return *active_; }
  Scene& survivors() { return *survivors_; }

  void AddSystem(System* s);
  void RemoveSystem(System* s);

  // Runs one frame of dt seconds.
  void Step(float dt);
  // Runs n frames of dt each.
  void Run(int frames, float dt = 1.0f / 60.0f);
  int frame() const { return frame_; }

  // A window loop sleeps while nothing moves. Whatever changes the screen or the app's state
  // with time asks for the frames it needs: the next one while it moves (RequestFrame), or one
  // at a moment it waits for (RequestFrameAt on the frame clock, RequestFrameIn in real
  // seconds from now; engine::Deadline does this for a component's timers). Every moment asked
  // for is kept until a frame reaches it, however many are asked for.
  void RequestFrame() { frameRequested_ = true; }
  // The same from any thread (work finished in the background, a notice to show).
  void Wake() { woken_.store(true, std::memory_order_release); }
  void RequestFrameAt(double time);
  void RequestFrameIn(double realSeconds);
  // Real seconds until another frame is needed: 0 for the next one (a routine waiting a
  // frame, a load, a new component to start, a system that is busy, a request), the time to
  // the first routine waiting seconds, delayed destroy or requested moment, kAtRest when none.
  double SecondsUntilNextFrame() const;

  // While a build scope is open, new components wait for its end to Awake, so that the
  // whole scene or template exists first. Scopes nest.
  void BeginBuild() { ++building_; }
  void EndBuild();

  // Calls OnApplicationQuit on every component (the app then saves and exits).
  void Quit();

  // ---- used by GameObject, Component and routines ----
  void ComponentAttached(Component* c);
  void ActivateTree(GameObject& g);
  void DeactivateTree(GameObject& g);
  void ComponentEnabledChanged(Component* c);
  void QueueDestroy(Object* target, float delay);
  void DestroyNow(GameObject* g);
  void DestroyNow(Component* c);
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(Component* owner, RoutineId id);
  void StopRoutines(Component* owner);
  void Suspend(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, double seconds,
               std::function<bool()> until);
  void MakeSurvivor(GameObject* g);
  void ForEachLoadedScene(const std::function<void(Scene&)>& fn);
  bool walking() const { return walking_ > 0; }

 private:
  void Awaken(Component* c);
  void DeliverEnable(Component* c);
  void DeliverDisable(Component* c);
  void RunStarts();
  void RunFixedUpdates();
  template <class Fn>
  void WalkComponents(Fn&& fn);
  void ResumeRoutines(bool endOfFrame);
  void FlushDestroys();
  void FlushDead();
  void ApplySceneLoad(const std::string& name);
  void FinishAsyncLoads();
  void Resume(RoutineState* s);
  void SweepRoutines();
  void DestroyTree(GameObject& g);
  void Detach(GameObject* g, std::unique_ptr<GameObject>& holder);
  static void Guard(const char* hook, const std::function<void()>& fn);

  std::unique_ptr<Scene> survivors_;
  std::unique_ptr<Scene> active_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<System*> systems_;

  int building_ = 0;
  std::vector<Ref<Component>> awakeQueue_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Component*> walkList_;
  int walking_ = 0;

  struct PendingDestroy {
    std::shared_ptr<bool> life;
    Object* target;
    double when;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<std::unique_ptr<Object>> graveyard_;  // freed once no walk can touch them
  std::vector<std::unique_ptr<Scene>> retiredScenes_;
  int resuming_ = 0;
  std::vector<RoutineId> resumeList_;

  std::vector<std::unique_ptr<RoutineState>> routines_;
  RoutineId lastRoutine_ = 0;

  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

  int frame_ = 0;
  float fixedAccumulator_ = 0;
  bool frameRequested_ = false;
  std::atomic<bool> woken_{false};
  std::vector<double> wakeAt_;  // moments asked for, in real (unscaled) seconds since start
};

// Opens a build scope for its lifetime.
class BuildScope {
 public:
  BuildScope() { Engine::Current().BeginBuild(); }
  ~BuildScope() { Engine::Current().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
