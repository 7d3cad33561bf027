// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour wheel's pictures, drawn here so that they agree exactly with the wheel's own
// geometry (color_selector.h): the hue ring (hue 0 straight up, growing clockwise), the shade
// triangle in two layers (a white triangle that the wheel tints with the pure hue, and over
// it white and black fading in towards corners B and C, so that the two show v + u x hue as
// the wheel computes it), the cursors and a round swatch. Sprites span the wheel's local
// units: the ring and triangle a 0.5 x 0.5 square around the centre.
#pragma once

#include "engine/graphics/sprite.h"

namespace app {

struct ColorWheelArt {
  engine::SpritePtr ring;
  engine::SpritePtr triangle;         // white, to be tinted with the pure hue
  engine::SpritePtr triangleShading;  // white and black over it
  engine::SpritePtr outerCursor;      // a ring marker for the hue
  engine::SpritePtr innerCursor;      // a ring marker for the shade
  engine::SpritePtr swatch;           // a white disc with a rim, to be tinted
};

// Pictures of side pixels (the square of the ring); made once and shared.
const ColorWheelArt& GetColorWheelArt(int pixels = 512);

}  // namespace app
