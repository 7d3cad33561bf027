// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Deadline: a moment on the real clock (Time::unscaledTime) that a component waits for: a card
// that goes after 2 s, an autosave 3 s after the last change, a gate that closes after 30 s.
// Starting one asks the frame loop for a frame at that moment, so it comes on time in a window
// that sleeps while nothing moves; a component never has to remember to ask. Use it instead of
// comparing Time::unscaledTime with a stored start in Update.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace engine {

class Deadline {
 public:
  // Due `seconds` from now; a frame is asked for at that moment. Starting again moves it.
  void Start(double seconds) {
    startedAt_ = Time::unscaledTime;
    dueAt_ = startedAt_ + seconds;
    if (Engine::HasCurrent()) Engine::Current().RequestFrameIn(seconds);
  }
  void Stop() { dueAt_ = kOff; }

  // Started and not stopped (whether or not its moment has come).
  bool running() const { return dueAt_ != kOff; }
  // Running and its moment has come.
  bool passed() const { return running() && Time::unscaledTime + 1e-4 >= dueAt_; }
  // Once: true the first time it is checked after its moment, and then stopped.
  bool Fire() {
    if (!passed()) return false;
    Stop();
    return true;
  }
  // Real seconds since Start (0 when not running).
  double elapsed() const { return running() ? Time::unscaledTime - startedAt_ : 0.0; }
  // Real seconds until the moment (0 once it has come or when not running).
  double remaining() const { return running() && dueAt_ > Time::unscaledTime ? dueAt_ - Time::unscaledTime : 0.0; }

 private:
  static constexpr double kOff = -1e300;
  double startedAt_ = 0;
  double dueAt_ = kOff;
};

}  // namespace engine
