// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ColorManager: the two palettes of pens, one for the bucket and one for the brush, kept for
// the whole run. The first copy survives scene loads and later copies remove themselves;
// every copy hides the banner ad when it is created.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/color.h"
#include "engine/graphics/sprite.h"

namespace app {

class ColorManager : public engine::Component {
 public:
  // A bucket pen of the fill palette.
  struct SpriteBucket {
    std::shared_ptr<engine::AudioClip> ColorAudio;  // played when the pen is chosen; may be absent
    engine::SpritePtr BucketImage;
    engine::Color BucketColor = engine::Color::white();
  };
  // A brush pen of the brush palette.
  struct SpriteBrush {
    std::shared_ptr<engine::AudioClip> ColorAudio;
    engine::SpritePtr BrushImage;
    engine::Color BrushColor = engine::Color::white();
  };

  std::vector<SpriteBucket> listBucket;  // in display order
  std::vector<SpriteBrush> listBrush;

  static inline engine::Ref<ColorManager> instance;

  void Awake() override;
};

}  // namespace app
