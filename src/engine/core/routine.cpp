// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/engine.h"

namespace engine {

#ifdef __EMSCRIPTEN__
// Decides what runs when a routine ends: a child hands control back to the routine awaiting it,
// while a root, or a child that failed, marks the shared state done, so its parent never resumes.
void Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation && !p.failed) {
    // While starting is set, the parent is still inside its await_suspend, which returns false to
    // continue it; resuming here too would run it twice.
    if (!p.starting) p.continuation.resume();
    return;
  }
  if (p.state) p.state->done = true;
}
#else
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation && !p.failed) return p.continuation;
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}
#endif

void Routine::promise_type::unhandled_exception() {
  failed = true;
  try {
    // Rethrows the exception in flight so that the handlers below can tell its type.
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Debug::LogError("Routine stopped by an unknown exception");
  }
}

namespace detail {
void Suspend(RoutineState* s, std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> until) {
  Engine::Current().Suspend(s, h, kind, seconds, std::move(until));
}
}  // namespace detail

}  // namespace engine
