// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace engine {

void AudioListener::SetVolume(float volume) {
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  // Sources apply it to their voices when their own volume is set again.
  for (AudioSource* source : GameObject::FindObjectsOfType<AudioSource>()) source->SetVolume(source->volume());
}

}  // namespace engine
