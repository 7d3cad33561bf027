// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PaintData: one brush segment of the render-target painter and its bounding box, the box
// being the segment's end points widened by the radius and clamped to the target (0 .. size).
#pragma once

#include <glm/vec2.hpp>

namespace app {

struct PaintData {
  glm::vec2 from{0.0f};
  glm::vec2 to{0.0f};
  float stY = 0, stX = 0, endY = 0, endX = 0;
  float rad = 0;

  void SetData(glm::vec2 vFrom, glm::vec2 vTo, float vRad, int size);
};

}  // namespace app
