// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Time: the frame clock. The engine writes it once at the start of every frame; components
// only read it. The offscreen backend steps it by a fixed frame so sessions repeat exactly.
#pragma once

namespace engine {

struct Time {
  static inline float deltaTime = 0;          // scaled seconds since the last frame
  static inline float unscaledDeltaTime = 0;  // real seconds since the last frame
  static inline float smoothDeltaTime = 0;    // deltaTime smoothed over recent frames
  static inline float fixedDeltaTime = 0.02f;
  static inline float time = 0;          // scaled seconds since start
  static inline float unscaledTime = 0;  // real seconds since start
  static inline float fixedTime = 0;
  static inline float timeScale = 1;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int frameCount = 0;

  static void Reset() {
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
    time = unscaledTime = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = 0;
  }
};

}  // namespace engine
