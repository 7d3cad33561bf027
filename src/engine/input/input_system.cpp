// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/screen.h"

namespace engine {

// Turns the backend's queued events into the frame's state in Input. PollInput fetches events,
// BeginFrame ages last frame's flags and touches, and Apply then takes the events in order. An
// event that would hide another change of the same button, key or finger is refused and waits,
// with those behind it, for the next frame. The state is cleared when the system is created and
// destroyed.
InputSystem::InputSystem(Engine& engine, platform::Backend* backend) : engine_(engine), backend_(backend) {
  Input::state() = {};
  engine_.AddSystem(this);
}

InputSystem::~InputSystem() {
  engine_.RemoveSystem(this);
  Input::state() = {};
}

void InputSystem::BeginFrame() {
  Input::State& s = Input::state();
  // Keeping only the held bit turns a press (3) into held (2) and a release (4) into 0.
  for (auto& b : s.buttons) b &= Input::kHeld;
  for (auto& k : s.keys) k &= Input::kHeld;
  s.scrollDelta = {0, 0};
  s.droppedFiles.clear();
  // Touches that ended last frame are gone now; the rest are still until they move.
  for (std::size_t i = 0; i < s.touches.size();) {
    Touch& t = s.touches[i];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      int id = t.fingerId;
      // The finger goes along with its touch, which frees its id for the next one.
      std::erase_if(fingers_, [id](const Finger& f) { return f.fingerId == id; });
      s.touches.erase(s.touches.begin() + static_cast<long>(i));
      continue;
    }
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
    t.deltaTime = Time::unscaledDeltaTime;
    ++i;
  }
  // Movement is measured from here, so several moves in one frame add up: from x 10 through 14 to
  // 20 gives a delta of 10.
  for (auto& f : fingers_)
    if (Touch* t = FindTouch(f.fingerId)) f.frameStart = t->position;
}

void InputSystem::PollInput() {
  if (backend_) backend_->PollEvents(queue_);
  BeginFrame();
  std::size_t done = 0;
  bool resized = false;
  for (; done < queue_.size(); ++done) {
    const platform::InputEvent& e = queue_[done];
    // A press and release fetched together show as down this frame and up the next. Stopping here,
    // rather than skipping the event, keeps the order.
    if (!Apply(e)) break;
    resized = resized || e.type == platform::InputEventType::Resize;
  }
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(done));
  busy_ = done > 0 || !queue_.empty();
  // Canvases follow a new screen size before any Start of this frame reads their rects.
  if (resized && screenResized) screenResized();
}

// False means only that the event must wait. An unknown button gives true, or it would block the
// queue for good.
bool InputSystem::SetButton(int button, bool down) {
  if (button < 0 || button >= Input::kButtons) return true;
  std::uint8_t& b = Input::state().buttons[button];
  if (b & (Input::kDown | Input::kUp)) return false;  // changed once this frame already
  bool held = b & Input::kHeld;
  if (down == held) return true;  // no change (a repeated down or a stray up)
  b = down ? (Input::kDown | Input::kHeld) : Input::kUp;
  return true;
}

Touch* InputSystem::FindTouch(int fingerId) {
  for (auto& t : Input::state().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

InputSystem::Finger* InputSystem::FindFinger(std::int64_t platformId) {
  for (auto& f : fingers_)
    if (f.platformId == platformId) return &f;
  return nullptr;
}

// With ids 0 and 2 in use, the next finger gets 1.
int InputSystem::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.fingerId == id; });
    if (!used) return id;
  }
}

bool InputSystem::Apply(const platform::InputEvent& e) {
  using T = platform::InputEventType;
  Input::State& s = Input::state();
  glm::vec2 pos{e.x, e.y};
  switch (e.type) {
    case T::MouseMove:
      s.mousePosition = {pos, 0};
      s.mouseFromTouch = false;
      return true;
    case T::MouseDown:
    case T::MouseUp: {
      // Tried before the position is set, so a click that has to wait does not move the mouse
      // early.
      if (!SetButton(e.button, e.type == T::MouseDown)) return false;
      s.mousePosition = {pos, 0};
      s.mouseFromTouch = false;
      return true;
    }
    case T::MouseWheel:
      s.scrollDelta.y += e.wheel;
      return true;
    case T::KeyDown:
    case T::KeyUp: {
      bool down = e.type == T::KeyDown;
      // The phone's back key is the Escape key to scripts.
      KeyCode keys[2] = {e.key, e.key == KeyCode::Back ? KeyCode::Escape : KeyCode::Unknown};
      // Both keys are checked before either changes; otherwise a refused event could leave Back
      // changed and Escape not.
      for (KeyCode k : keys) {
        if (k == KeyCode::Unknown) continue;
        std::uint8_t f = s.keys[Input::KeyIndex(k)];
        if (f & (Input::kDown | Input::kUp)) return false;
      }
      for (KeyCode k : keys) {
        if (k == KeyCode::Unknown) continue;
        std::uint8_t& f = s.keys[Input::KeyIndex(k)];
        // A repeated down or stray up matches the held bit and changes nothing.
        if (down != bool(f & Input::kHeld)) f = down ? (Input::kDown | Input::kHeld) : Input::kUp;
      }
      return true;
    }
    case T::FingerDown: {
      if (Finger* f = FindFinger(e.fingerId)) {
        // Still listed: it ended this frame, so its new touch waits for the next.
        if (Touch* t = FindTouch(f->fingerId); t && t->phase == TouchPhase::Ended) return false;
        return true;  // a repeated down
      }
      bool first = s.touches.empty();
      // Only a finger that lands with no other touch listed presses the button. It is refused
      // before the finger is listed, so the retry starts afresh.
      if (first && !SetButton(0, true)) return false;
      int id = FreeFingerId();
      fingers_.push_back({e.fingerId, id, pos});
      s.touches.push_back({id, pos, {0, 0}, Time::unscaledDeltaTime, 1, TouchPhase::Began});
      if (first) {
        s.mousePosition = {pos, 0};
        s.mouseFromTouch = true;
        s.mouseFinger = id;
      }
      return true;
    }
    case T::FingerMove:
    case T::FingerUp: {
      Finger* f = FindFinger(e.fingerId);
      if (!f) return true;  // a finger we never saw go down
      Touch* t = FindTouch(f->fingerId);
      if (!t) return true;
      if (t->phase == TouchPhase::Ended) return false;  // it went up this frame already
      bool up = e.type == T::FingerUp;
      bool drivesMouse = s.mouseFinger == f->fingerId;
      if (up && t->phase == TouchPhase::Began) return false;  // show the Began frame first
      // The button must accept the release before the touch changes, so both end in the same
      // frame.
      if (up && drivesMouse && !SetButton(0, false)) return false;
      t->position = pos;
      t->deltaPosition = pos - f->frameStart;
      if (up) {
        t->phase = TouchPhase::Ended;
      } else if (t->phase != TouchPhase::Began) {
        t->phase = TouchPhase::Moved;
      }
      if (drivesMouse) {
        s.mousePosition = {pos, 0};
        s.mouseFromTouch = true;
        // Fingers still down do not take over the mouse; that waits for one landing on an empty
        // touch list.
        if (up) s.mouseFinger = -1;
      }
      return true;
    }
    case T::Resize:
      // An empty size is ignored and the last usable resolution stays.
      if (e.width > 0 && e.height > 0) Screen::SetResolution(e.width, e.height);
      return true;
    case T::Quit:
      quitRequested_ = true;
      return true;
    case T::DropFile:
      if (!e.path.empty()) s.droppedFiles.push_back(e.path);
      return true;
  }
  return true;
}

}  // namespace engine
