// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting/paint_data.h"

#include <algorithm>

namespace app {

// Stores the segment and derives its box, clamped so that a stroke near an edge stays on the
// target: x 5 with radius 20 starts at 0, not -15.
void PaintData::SetData(glm::vec2 vFrom, glm::vec2 vTo, float vRad, int size) {
  from = vFrom;
  to = vTo;
  rad = vRad;
  const float s = static_cast<float>(size);
  stY = std::clamp(std::min(from.y, to.y) - rad, 0.0f, s);
  stX = std::clamp(std::min(from.x, to.x) - rad, 0.0f, s);
  endY = std::clamp(std::max(from.y, to.y) + rad, 0.0f, s);
  endX = std::clamp(std::max(from.x, to.x) + rad, 0.0f, s);
}

}  // namespace app
