// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colouring/colouring_context.h"

#include <utility>

#include "album/page_archive.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace app {

// Plays the colouring screen's sounds through one audio source and records the frame that last
// painted. PlaySfx and PlayPaintSound each choose a clip and pass it to PlayOnce, which stops the
// source first, so these sounds replace one another instead of overlapping. MarkPainted also hands
// the frame number to PageArchive.
engine::AudioSource* ColouringContext::Speaker() const {
  return speaker ? speaker->GetComponent<engine::AudioSource>() : nullptr;
}

void ColouringContext::PlayOnce(const ClipPtr& clip) const {
  engine::AudioSource* source = Speaker();
  if (!source) return;
  // The stop comes before the clip is tested, so a null clip still silences the sound playing.
  if (source->isPlaying()) source->Stop();
  if (clip) source->PlayOneShot(clip, 1.0f);
}

void ColouringContext::PlaySfx(int sound) const {
  if (sound < 0 || sound >= kSoundCount) return;
  PlayOnce(clips[static_cast<std::size_t>(sound)]);
}

void ColouringContext::PlayPaintSound() const {
  if (paintSounds.empty()) return;
  const int index = engine::Random::Range(0, static_cast<int>(paintSounds.size()));
  PlayOnce(paintSounds[static_cast<std::size_t>(index)]);
}

ContextHandle::ContextHandle(std::shared_ptr<ColouringContext> context) noexcept : context_(std::move(context)) {}
ContextHandle::ContextHandle(const ContextHandle& other) noexcept = default;
ContextHandle& ContextHandle::operator=(const ContextHandle& other) noexcept = default;
ContextHandle::~ContextHandle() = default;

void ColouringContext::MarkPainted() {
  paintedFrame_ = engine::Time::frameCount;
  // The catalogue, which outlives the screen, polls background work only in frames that did
  // not paint.
  PageArchive::lastPaintFrame = paintedFrame_;
}

// paintedFrame_ starts at -1, so this is false before the first paint for a frame count of 0 or
// more.
bool ColouringContext::PaintedThisFrame() const { return paintedFrame_ == engine::Time::frameCount; }

}  // namespace app
