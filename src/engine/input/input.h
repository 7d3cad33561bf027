// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Input: this frame's pointer, touch and key state, read by components (the input system
// writes it once a frame from the backend's events). Down and up flags last one frame;
// touches carry phases, stay Stationary while still, and are gone the frame after they end.
// The first finger also drives the mouse (position and button 0), as a phone emulates it, so
// a script written for the mouse works with one finger. The back key also reads as Escape.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/backend/backend.h"

namespace engine {

using KeyCode = platform::KeyCode;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

struct Touch {
  int fingerId = 0;               // small number, lowest free when the finger went down
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 deltaPosition{0.0f};  // moved since the last frame
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Mouse buttons: 0 left (or the first finger), 1 right, 2 middle.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec3 mousePosition() { return state().mousePosition; }
  static glm::vec2 mouseScrollDelta() { return state().scrollDelta; }

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  static int touchCount() { return static_cast<int>(state().touches.size()); }
  // Throws std::out_of_range for an index outside 0 .. touchCount() - 1.
  static const Touch& GetTouch(int index);
  static std::span<const Touch> touches() { return state().touches; }

  // From the screen's shape on a desktop: Portrait, LandscapeLeft, or Unknown when square.
  static DeviceOrientation deviceOrientation();

  // The files dropped on the window this frame (paths as the system gives them), in order.
  static std::span<const std::string> droppedFiles() { return state().droppedFiles; }

  // True while the mouse state comes from a finger rather than a real mouse; the finger that
  // drives it, or -1.
  static bool mouseFromTouch() { return state().mouseFromTouch; }
  static int mouseFingerId() { return state().mouseFinger; }

 private:
  friend class InputSystem;
  static constexpr int kButtons = 3;
  static constexpr int kKeys = 64;
  enum : std::uint8_t { kDown = 1, kHeld = 2, kUp = 4 };

  struct State {
    std::array<std::uint8_t, kButtons> buttons{};
    std::array<std::uint8_t, kKeys> keys{};
    glm::vec3 mousePosition{0.0f};
    glm::vec2 scrollDelta{0.0f};
    std::vector<Touch> touches;
    bool mouseFromTouch = false;
    int mouseFinger = -1;
    std::vector<std::string> droppedFiles;
  };
  static State& state();
  static int KeyIndex(KeyCode key);
};

}  // namespace engine
