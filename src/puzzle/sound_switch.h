// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SoundSwitch: the puzzle screen's sound key. It keeps the app's stored choice ("SOUND" =
// 1 for off, as the home screen's switch stores it), silences or restores every sound of the
// app (the audio listener's volume) and shows the matching icon.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/image.h"

namespace app {

class SoundSwitch : public engine::Component {
 public:
  engine::Ref<engine::Image> icon;
  engine::SpritePtr onSprite, offSprite;
  engine::Ref<engine::AudioSource> clickSound;  // heard when sound comes back on

  void Start() override;
  // Turns sound off or on and stores the choice.
  void Toggle();
  bool soundOn() const { return on_; }

 private:
  void Apply();
  bool on_ = true;
};

}  // namespace app
