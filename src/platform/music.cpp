// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/music.h"

#include "platform/audio.h"
#include "platform/log.h"

namespace platform {

Music& Music::Instance() {
  static Music music;
  return music;
}

void Music::SetLoops(const std::vector<std::string>& paths) {
  if (paths == paths_) return;
  if (channel_ != kNone) AudioOutput::Instance().Stop(channel_);
  channel_ = kNone;
  paths_ = paths;
  Update();
}

void Music::SetOn(bool on) {
  on_ = on;
  Update();
}

void Music::SetInBackground(bool background) {
  if (background == background_) return;
  background_ = background;
  log::Info(background ? "The app is in the background: the music stops" : "The app is in front again");
  Update();
}

void Music::Update() {
  const bool wanted = on_ && !background_ && !paths_.empty();
  if (wanted == (channel_ != kNone)) return;
  AudioOutput& out = AudioOutput::Instance();
  if (!wanted) {
    out.Stop(channel_);
    channel_ = kNone;
    return;
  }
  loop_ = (loop_ + 1) % static_cast<int>(paths_.size());
  // A loop that cannot be loaded stays silent (the output said why), but counts as playing,
  // so it is not tried again at every change.
  const ClipInfo clip = out.LoadClip(paths_[static_cast<std::size_t>(loop_)]);
  channel_ = out.Play(clip.id, kVolume, /*loop=*/true);
}

}  // namespace platform
