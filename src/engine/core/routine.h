// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Routines: C++20 coroutines owned by the component that started them, resumed by the frame
// loop. Inside one: co_await NextFrame{}, EndOfFrame{}, Seconds{0.25f}, WaitUntil{pred}, or
// another Routine (it runs to its end first). A routine stops when its owner is destroyed or
// deactivated, or on StopCoroutine; its frame is then destroyed where it waits.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    bool failed = false;
#ifdef __EMSCRIPTEN__
    bool starting = false;  // true while the awaiting routine runs it from its await_suspend
#endif

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
#ifdef __EMSCRIPTEN__
      void await_suspend(std::coroutine_handle<promise_type> h) noexcept;  // no tail calls in the browser
#else
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
#endif
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }

  // Awaiting a routine from another runs it as a child of the same owner.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
#ifdef __EMSCRIPTEN__
  // The browser build runs the child here instead of by a tail call: the parent goes on at
  // once when the child ended without waiting (and without failing).
  bool await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    child.starting = true;
    handle_.resume();
    child.starting = false;
    return !handle_.done() || child.failed;
  }
#else
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
  }
#endif
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

// Identifies a started routine for StopCoroutine; 0 is none.
using RoutineId = std::uint64_t;

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Until };

// Bookkeeping of one started routine (owned by the engine's scheduler).
struct RoutineState {
  RoutineId id = 0;
  Routine root;
  std::coroutine_handle<> resumePoint;
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  int waitFrame = 0;
  std::function<bool()> until;
  bool done = false;
  bool running = false;
  void* owner = nullptr;  // the Component that started it
  std::shared_ptr<bool> ownerLife;
};

namespace detail {
void Suspend(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> until);
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::Suspend(h.promise().state, h, WaitKind::NextFrame, 0, {}); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::Suspend(h.promise().state, h, WaitKind::EndOfFrame, 0, {}); }
  void await_resume() const noexcept {}
};

// Waits this many seconds of scaled time; resumes on the first frame at or after it.
struct Seconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::Suspend(h.promise().state, h, WaitKind::Seconds, seconds, {}); }
  void await_resume() const noexcept {}
};

// Checks the condition once a frame (where NextFrame routines resume) and goes on when true.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) { detail::Suspend(h.promise().state, h, WaitKind::Until, 0, condition); }
  void await_resume() const noexcept {}
};

}  // namespace engine
