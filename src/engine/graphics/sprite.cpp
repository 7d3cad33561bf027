// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/graphics/sprite.h"

namespace engine {

// Builds sprites from a texture, a rectangle and a scale, taking the name from the texture if
// there is one.
std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (texture) s->name = texture->name;
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // Keeps worldSize from dividing by zero.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture) {
  // Measured before the texture is moved away below.
  Rect r{0, 0, texture ? float(texture->width()) : 0.f, texture ? float(texture->height()) : 0.f};
  return Create(std::move(texture), r);
}

}  // namespace engine
