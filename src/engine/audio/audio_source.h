// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// AudioSource: plays clips from a scene object. Play replaces the source's own clip;
// PlayOneShot layers a clip over it; Stop ends both. isPlaying holds for the clip's length in
// unscaled time whether or not a device is heard (offscreen output is silent), and the source
// keeps a short log of what it played, so tests and the headless run can tell. Every source
// plays under the AudioListener's volume.
// Nothing plays on its own unless playOnAwake is set; disabling the source stops it.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;  // plays `clip` whenever the source becomes enabled

  float volume() const { return volume_; }
  // 0..1 (clamped); takes effect on what is playing too.
  void SetVolume(float v);
  bool mute() const { return mute_; }
  // A muted source still plays (and counts as playing), at volume 0.
  void SetMute(bool m);

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Stop();
  bool isPlaying() const;

  struct PlayRecord {
    std::shared_ptr<AudioClip> clip;
    float volume;  // as sent to the output: volume × scale × the listener's, 0 when muted
    bool oneShot;
    float time;  // unscaled time of the start
  };
  // The latest plays, oldest first (at most kPlayLogSize); playCount counts every play.
  static constexpr std::size_t kPlayLogSize = 32;
  const std::vector<PlayRecord>& playLog() const { return log_; }
  int playCount() const { return playCount_; }
  // The clip of the latest Play or PlayOneShot, or null.
  const AudioClip* lastPlayedClip() const { return log_.empty() ? nullptr : log_.back().clip.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    int channel;  // -1: silent output or no free channel
    float end;    // unscaled time; infinite while looping
    float scale;
    bool oneShot;
  };
  void StartVoice(const std::shared_ptr<AudioClip>& c, float scale, bool oneShot, bool looping);
  void DropFinished();
  float Effective(float scale) const;

  float volume_ = 1.0f;
  bool mute_ = false;
  std::vector<Voice> voices_;
  std::vector<PlayRecord> log_;
  int playCount_ = 0;
};

}  // namespace engine
