// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// AudioClip: a loaded sound (name, file, length) that audio sources play. Clips are shared
// assets, held by std::shared_ptr; the sound data itself lives in the platform audio output.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  std::string name;  // the file name without folder and extension
  std::string path;
  float length = 0;    // seconds
  int platformId = 0;  // 0: not loaded, plays silently

  // Loads a WAV or OGG file through the audio output. A file that cannot be read still gives
  // a clip (id 0, length 0) after the output's error line, so a missing sound is only silent.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  // A clip that no file backs: for generated or test sounds.
  static std::shared_ptr<AudioClip> Create(std::string name, float length, int platformId = 0);
};

}  // namespace engine
