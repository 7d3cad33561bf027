// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Audio output: loads sound clips and plays them on channels. The SDL2_mixer output plays
// them aloud; the silent output (offscreen, or no audio device) only reads each clip's
// length, so the engine can still tell what is playing. A missing device logs one warning.
#pragma once

#include <memory>
#include <string>

namespace platform {

struct ClipInfo {
  int id = 0;            // 0: not loaded
  float length = 0;      // seconds
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // WAV or OGG file; id 0 and an error line on failure.
  virtual ClipInfo LoadClip(const std::string& path) = 0;
  // Starts the clip; returns a channel (or -1 when silent or no channel is free).
  virtual int Play(int clipId, float volume, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;

  // The process-wide output; silent until the app installs a device output.
  static AudioOutput& Instance();
  static void SetInstance(std::unique_ptr<AudioOutput> output);
};

std::unique_ptr<AudioOutput> CreateSilentAudio();
std::unique_ptr<AudioOutput> CreateDeviceAudio();  // SDL2_mixer; falls back to silent with a warning

}  // namespace platform
