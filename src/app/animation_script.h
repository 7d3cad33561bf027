// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// animationScript: small animations of home-screen elements. With Scale the element bounces
// up to full size when shown and collapses in its own place when hidden (wherever a slide
// took it), so it shows there again; with Rotation it spins about its own z axis.
// ShowImageGroup slides it off to the left and then opens the album grid; presses while it
// slides are ignored, so a quick second tap cannot start a second slide.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "platform/tween.h"

namespace app {

class animationScript : public engine::Component {
 public:
  float RotationSpeed = 0.0f;  // degrees per second
  bool Rotation = false;       // spin every frame
  bool Scale = false;          // scale in when shown, collapse when hidden

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Bound to a control of the home screen: moves the element to x = -500, then shows the grid.
  void ShowImageGroup();

 private:
  platform::TweenId scaleIn_ = 0;
  platform::TweenId slide_ = 0;  // the slide away, while it runs
  // Where the element was placed in its scene: anchored for a UI rect, local otherwise.
  glm::vec3 home_{0.0f};
};

}  // namespace app
