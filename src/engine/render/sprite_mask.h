// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SpriteMask: a window that sprite renderers asking for it (maskInteraction
// VisibleInsideMask) are seen through, and nowhere else; other sprites ignore it. The
// window is the mask sprite's rectangle placed like a sprite renderer's quad; the renderer
// clips to its screen bounds (the sprite's alpha is not used, so a turned mask clips to the
// box around it). With several masks in view the window is the box around them all.
#pragma once

#include <glm/vec3.hpp>
#include <span>

#include "engine/core/component.h"
#include "engine/graphics/sprite.h"
#include "engine/math/rect.h"

namespace engine {

class Camera;

class SpriteMask : public Component {
 public:
  SpritePtr sprite;

  // World corners: bottom-left, top-left, top-right, bottom-right. False without a sprite.
  bool GetWorldCorners(glm::vec3 corners[4]) const;

  // The screen rectangle (pixels) the enabled masks that the camera sees leave open; false
  // when it sees none, and then nothing inside a mask shows.
  static bool ScreenWindow(const Camera& camera, Rect& out);
  // Enabled masks on active objects, in the order they were enabled.
  static std::span<SpriteMask* const> all();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
