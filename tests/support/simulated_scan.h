// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A line drawing and what a camera or scanner makes of it, for the tests and the benchmark of
// turning pictures into pages: the drawing's ink drawn anti-aliased at any size and place, and
// a photo of it printed (warm paper with fibres, light falling off towards a corner, a soft
// shadow, grey and slightly soft ink, sensor noise, JPEG). Made from a seed, so every run
// gives the same picture.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image_codec.h"

namespace cbtest {

// Where the drawing lies: its unit square's corner and size in pixels (a drawing is as wide as
// it is high; a picture of another shape has paper beside it).
struct Placement {
  float x = 0, y = 0, size = 1;
};

// The drawing's ink cover (0 no ink .. 1 full ink) over a w x h picture, top row first.
std::vector<float> DrawingCover(int w, int h, Placement at);
// The drawing as clean line art, black on white, w x h RGBA.
platform::Image CleanDrawing(int w, int h, Placement at);
// The drawing photographed: RGBA of w x h after JPEG at quality (the bytes when jpeg is given).
platform::Image PhotographedDrawing(int w, int h, Placement at, std::uint32_t seed, int quality,
                                    std::vector<std::uint8_t>* jpeg = nullptr);

}  // namespace cbtest
