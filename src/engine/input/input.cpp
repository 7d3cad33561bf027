// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/input.h"

#include <stdexcept>
#include <string>

#include "engine/input/screen.h"

namespace engine {

// Answers questions about the current input from one static State, created on first use and shared
// by the whole Input class. The queries test flag bits per button or key: 3 (down and held) in the
// frame of a press, 2 while held, 4 in the frame of release.
Input::State& Input::state() {
  static State s;
  return s;
}

// Codes outside 0 to 63 fall back to slot 0, which keeps the array access in range.
int Input::KeyIndex(KeyCode key) {
  int i = static_cast<int>(key);
  return i >= 0 && i < kKeys ? i : 0;
}

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && (state().buttons[b] & kDown); }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && (state().buttons[b] & kHeld); }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && (state().buttons[b] & kUp); }

bool Input::GetKeyDown(KeyCode k) { return k != KeyCode::Unknown && (state().keys[KeyIndex(k)] & kDown); }
bool Input::GetKey(KeyCode k) { return k != KeyCode::Unknown && (state().keys[KeyIndex(k)] & kHeld); }
bool Input::GetKeyUp(KeyCode k) { return k != KeyCode::Unknown && (state().keys[KeyIndex(k)] & kUp); }

// The reference points into the touch list, so it must not be kept past the frame.
const Touch& Input::GetTouch(int index) {
  auto& t = state().touches;
  if (index < 0 || index >= static_cast<int>(t.size()))
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " is outside the " +
                            std::to_string(t.size()) + " touches");
  return t[index];
}

// Follows the screen's orientation, so FaceUp and FaceDown are not returned.
DeviceOrientation Input::deviceOrientation() {
  switch (Screen::orientation()) {
    case ScreenOrientation::Portrait:
      return DeviceOrientation::Portrait;
    case ScreenOrientation::PortraitUpsideDown:
      return DeviceOrientation::PortraitUpsideDown;
    case ScreenOrientation::LandscapeLeft:
      return DeviceOrientation::LandscapeLeft;
    case ScreenOrientation::LandscapeRight:
      return DeviceOrientation::LandscapeRight;
    default:
      return DeviceOrientation::Unknown;
  }
}

}  // namespace engine
