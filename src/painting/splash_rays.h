// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SplashRays: the splash painter's debug drawing, shown only while switched on (enabled):
// every scatter ray of the last splash as a thin line of its whole length, and a ring of
// radius 0.2 around the splash's centre, drawn over the scene and facing the camera.
#pragma once

#include "engine/core/component.h"
#include "engine/graphics/color.h"

namespace app {

class SplashRays : public engine::Component {
 public:
  engine::Color rayColor{1.0f, 0.32f, 0.32f, 0.9f};
  engine::Color centreColor{1.0f, 0.85f, 0.2f, 1.0f};
  float width = 0.025f;  // world units

  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace app
