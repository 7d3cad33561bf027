// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// InputSystem: turns the backend's plain input events into this frame's Input state at the
// first stage of every frame. Events come from Queue (scripts, tests) or from a backend's
// PollEvents. A second change of the same button, key or finger within one frame waits for
// the next frame, with every event after it, so a quick tap still shows a down frame and an
// up frame. Resize events update Screen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "platform/backend/backend.h"

namespace engine {

class InputSystem : public System {
 public:
  // Registers with the engine (which must outlive it) and clears the Input state.
  explicit InputSystem(Engine& engine, platform::Backend* backend = nullptr);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  void SetBackend(platform::Backend* backend) { backend_ = backend; }
  // Adds an event for the next frame (after those already queued).
  void Queue(const platform::InputEvent& event) { queue_.push_back(event); }
  // True once a Quit event has arrived.
  bool quitRequested() const { return quitRequested_; }
  // Called once in a frame whose events changed the screen's size, before any Start reads a
  // rect; the UI toolkit sets it to lay its canvases out again.
  static inline void (*screenResized)() = nullptr;

  void PollInput() override;
  // Events this frame, or some waiting for the next: the frame loop must not sleep.
  double SecondsUntilNeeded() const override { return busy_ ? 0.0 : kAtRest; }

 private:
  struct Finger {
    std::int64_t platformId = 0;
    int fingerId = 0;
    glm::vec2 frameStart{0.0f};  // position at the start of this frame
  };

  void BeginFrame();
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const platform::InputEvent& e);
  bool SetButton(int button, bool down);
  Touch* FindTouch(int fingerId);
  Finger* FindFinger(std::int64_t platformId);
  int FreeFingerId() const;

  Engine& engine_;
  platform::Backend* backend_ = nullptr;
  std::vector<platform::InputEvent> queue_;
  std::vector<Finger> fingers_;  // fingers that are down (or ended this frame)
  bool quitRequested_ = false;
  bool busy_ = false;
};

}  // namespace engine
