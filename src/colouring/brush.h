// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Brush: the holder of the colouring screen's current colour, with an on-screen indicator
// tinted to match (and the dot on the key of the tool the colour belongs to). Every writer of
// CurrentColor calls ColorSelection afterwards.
#pragma once

#include "engine/core/component.h"
#include "engine/graphics/color.h"
#include "engine/ui/image.h"

namespace app {

class Brush : public engine::Component {
 public:
  engine::Color CurrentColor = engine::Color::white();
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Image> key;

  void Start() override { ColorSelection(); }
  // Re-tints the indicator with the current colour.
  void ColorSelection() {
    if (image) image->color = CurrentColor;
    if (key) key->color = CurrentColor;
  }
};

}  // namespace app
