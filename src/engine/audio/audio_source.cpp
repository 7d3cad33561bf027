// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_listener.h"
#include "engine/core/debug.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "platform/audio.h"

namespace engine {

// With volume 0.5, scale 0.8 and listener volume 0.5, a voice is sent 0.2.
float AudioSource::Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale * AudioListener::volume(); }

void AudioSource::SetVolume(float v) {
  // NaN is caught first because std::clamp would let it through.
  volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  DropFinished();
  for (const Voice& voice : voices_)
    if (voice.channel >= 0) platform::AudioOutput::Instance().SetVolume(voice.channel, Effective(voice.scale));
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  // Setting the unchanged volume again pushes the new mute state to the playing voices.
  SetVolume(volume_);
}

void AudioSource::Play() {
  if (!clip) return;
  // Play restarts the source's own clip; one-shots keep going.
  DropFinished();
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (it->oneShot) {
      ++it;
      continue;
    }
    if (it->channel >= 0) platform::AudioOutput::Instance().Stop(it->channel);
    it = voices_.erase(it);
  }
  StartVoice(clip, 1.0f, false, loop);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  DropFinished();
  StartVoice(oneShot, std::max(0.0f, volumeScale), true, false);
}

void AudioSource::StartVoice(const std::shared_ptr<AudioClip>& c, float scale, bool oneShot, bool looping) {
  if (!isActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source");
    return;
  }
  const float v = Effective(scale);
  // A clip that no sound backs (a failed load, a made-up clip) still counts as played.
  const int channel = c->platformId != 0 ? platform::AudioOutput::Instance().Play(c->platformId, v, looping) : -1;
  const float end = looping ? std::numeric_limits<float>::infinity() : Time::unscaledTime + c->length;
  voices_.push_back({channel, end, scale, oneShot});
  // The source stops playing at the clip's end, whatever the input: a frame is due then.
  if (!looping && Engine::HasCurrent()) Engine::Current().RequestFrameIn(c->length);
  if (log_.size() >= kPlayLogSize) log_.erase(log_.begin());
  log_.push_back({c, v, oneShot, Time::unscaledTime});
  ++playCount_;
}

void AudioSource::Stop() {
  DropFinished();
  for (const Voice& voice : voices_)
    if (voice.channel >= 0) platform::AudioOutput::Instance().Stop(voice.channel);
  voices_.clear();
}

bool AudioSource::isPlaying() const {
  return std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return Time::unscaledTime < v.end; });
}

void AudioSource::DropFinished() {
  // A finished voice's channel may already serve another source: it is never touched again.
  std::erase_if(voices_, [](const Voice& v) { return Time::unscaledTime >= v.end; });
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
