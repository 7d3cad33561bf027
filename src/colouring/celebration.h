// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Celebration: cheers when the open page is coloured to the end (PageSession::finished): confetti
// bursts from the engine's particle system over the page, the win sound plays and a "Well
// done!" card pops up for a few seconds. It watches the page's history, so it checks only
// after a change, and cheers once per page: the page is marked in the store
// ("Page/<album>/<tile>/celebrated"), so a restart does not cheer again, until the page is
// started again (Forget).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/deadline.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace app {

class Celebration : public engine::Component {
 public:
  static constexpr float kSeconds = 3.0f;  // the card shows this long

  std::vector<engine::Ref<engine::ParticleSystem>> bursts;
  engine::Ref<engine::GameObject> card;
  std::shared_ptr<engine::AudioClip> winSound;

  static std::string Key(int album, int tile);
  // The page was started again: finishing it cheers again.
  static void Forget(int album, int tile);

  void Update() override;
  // Cheers now (the check found the page finished).
  void Celebrate();
  bool celebrating() const { return card_.running(); }

 private:
  // The page being watched, and the history revision last checked.
  int album_ = -1, tile_ = -1;
  std::uint64_t checked_ = 0;
  engine::Deadline card_;  // the card goes when it passes
};

}  // namespace app
