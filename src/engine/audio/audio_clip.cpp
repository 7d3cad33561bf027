// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/audio_clip.h"

#include <filesystem>

#include "platform/audio.h"

namespace engine {

// Lets Create build the clip, so a loaded length passes the same check as a made-up one; path is
// filled in afterwards because Create leaves it empty. "sfx/pop.ogg" gets the name "pop".
std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  platform::ClipInfo info = platform::AudioOutput::Instance().LoadClip(path);
  auto clip = Create(std::filesystem::path(path).stem().string(), info.length, info.id);
  clip->path = path;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float length, int platformId) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  // A negative or NaN length fails this comparison and becomes 0.
  clip->length = length > 0 ? length : 0;
  clip->platformId = platformId;
  return clip;
}

}  // namespace engine
