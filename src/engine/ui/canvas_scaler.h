// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CanvasScaler: sets a root screen-space canvas's scaleFactor, either a constant or one that
// scales the UI with the screen against a reference resolution, matching the width, the
// height or a blend of both (in log space, so doubling one side counts like halving it).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1;  // constant pixel size
  glm::vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height
  float referencePixelsPerUnit = 100;

  float ComputeScaleFactor(glm::vec2 screenSize) const;
};

}  // namespace engine
