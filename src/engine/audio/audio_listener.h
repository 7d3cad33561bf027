// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// AudioListener: the one volume that every audio source of the app plays under, as the app's
// sound switch sets it. A change reaches what is playing at once, on every screen.
#pragma once

namespace engine {

class AudioListener {
 public:
  // 0 (silent) .. 1; clamped.
  static void SetVolume(float volume);
  static float volume() { return volume_; }

 private:
  static inline float volume_ = 1.0f;
};

}  // namespace engine
