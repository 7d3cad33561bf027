// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// SpriteRenderer: draws a sprite in the world at its object's place, tinted, optionally
// flipped. It only holds the data and the quad's world corners; the renderer draws every
// enabled one, by sortingOrder and then from far to near, for the cameras that see its layer.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>

#include "engine/core/component.h"
#include "engine/graphics/color.h"
#include "engine/graphics/sprite.h"
#include "engine/math/rect.h"

namespace engine {

// Whether a sprite shows everywhere (None) or only through the sprite masks in view
// (VisibleInsideMask; see SpriteMask).
enum class SpriteMaskInteraction { None, VisibleInsideMask };

class SpriteRenderer : public Component {
 public:
  SpritePtr sprite;
  Color color = Color::white();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  // The quad in the object's own space (world units, the sprite's pivot at the origin);
  // empty without a sprite.
  Rect localBounds() const;
  // World corners: bottom-left, top-left, top-right, bottom-right. False without a sprite.
  bool GetWorldCorners(glm::vec3 corners[4]) const;
  // Texture coordinates for those corners (v = 0 at the texture's bottom row), flips applied.
  bool GetUVs(glm::vec2 uvs[4]) const;

  // Enabled sprite renderers on active objects, in the order they were enabled.
  static std::span<SpriteRenderer* const> all();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
