// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite: a rectangle of a texture with a pivot (normalised, 0..1 within the rectangle) and
// a pixels-per-unit scale, as images and sprite renderers draw it.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/graphics/texture2d.h"
#include "engine/math/rect.h"

namespace engine {

class Sprite {
 public:
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f);
  // A sprite over the whole texture.
  static std::shared_ptr<Sprite> Create(TexturePtr texture);

  std::string name;
  TexturePtr texture;
  Rect rect;
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;

  // The size in world units (rect size divided by pixels per unit).
  glm::vec2 worldSize() const { return rect.size() / pixelsPerUnit; }
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
