// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The render-target painter's two materials, CPU shaders run on every pixel a line covers.
// Both keep the line art visible: they paint in multiply with the line art of "_Outline"
// (a texture of side "_Size" over the whole target), so its black lines stay black and its
// soft grey edges darken the paint as ink would.
//  - Bucket ("Painting/Bucket"): every covered pixel becomes the vertex colour times the line
//    art there; what was painted before is replaced.
//  - Soft brush ("Painting/SoftBrush"): colours the covered pixels whose centres lie within
//    "_Rad" pixels of the segment "_From" .. "_To" (x and y of the vectors, in target
//    pixels), blending the vertex colour (times the line art) over what is there. The blend
//    is full in the middle of the band and falls to nothing at its edge; "_Hardness" sets
//    how much of the band is full: weight = smoothstep(clamp((1 - d / _Rad) x _Hardness)).
//    At 1 the whole band fades from its centre line, at 3 the outer third fades, at 12 the
//    edge is nearly hard. Pixels farther than "_Rad" are left as they are.
#pragma once

#include <memory>

#include "engine/graphics/material.h"

namespace app {

std::shared_ptr<engine::Material> MakeBucketMaterial();
std::shared_ptr<engine::Material> MakeSoftBrushMaterial();

// The soft brush's blend weight at distance d from the segment (0 .. 1; 0 at rad and beyond).
float SoftBrushWeight(float d, float rad, float hardness);

}  // namespace app
