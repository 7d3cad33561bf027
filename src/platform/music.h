// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Music: the app's gentle background loops, one playing at a time on the audio output, quiet
// under the sound effects. It plays while its switch is on and the app is in front; in the
// background (a minimised window, a hidden browser tab) it stops, and it starts its loop again
// when the app comes back. Each start takes the next loop. The switch is the app's to store;
// the backends tell it when the app goes to the background.
#pragma once

#include <string>
#include <vector>

namespace platform {

class Music {
 public:
  // The loops' volume: a quarter of the effects' full volume.
  static constexpr float kVolume = 0.25f;

  static Music& Instance();

  // The loops to play (Ogg or WAV files), each loaded on the audio output when it first plays.
  void SetLoops(const std::vector<std::string>& paths);
  void SetOn(bool on);
  void SetInBackground(bool background);

  bool on() const { return on_; }
  bool inBackground() const { return background_; }
  // Whether a loop is meant to be heard now (on, in front, with a loop to play).
  bool playing() const { return channel_ != kNone; }
  // The loop playing (or last played), an index into the loops; -1 before the first.
  int loop() const { return loop_; }

 private:
  void Update();

  static constexpr int kNone = -2;  // no loop started; -1 is a loop the silent output "plays"
  std::vector<std::string> paths_;
  bool on_ = false;
  bool background_ = false;
  int channel_ = kNone;
  int loop_ = -1;
};

}  // namespace platform
