// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/graphics/sprite_renderer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/transform.h"

namespace engine {

namespace {
// Lists the enabled sprite renderers and works out each one's quad: corners in the world and
// matching texture coordinates. OnEnable and OnDisable maintain the list that all() exposes, and
// the list owns none of them. Both corner methods use one order, so entry i of one belongs to
// entry i of the other.
std::vector<SpriteRenderer*>& registry() {
  static std::vector<SpriteRenderer*> renderers;
  return renderers;
}
}  // namespace

void SpriteRenderer::OnEnable() {
  auto& r = registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void SpriteRenderer::OnDisable() { std::erase(registry(), this); }
std::span<SpriteRenderer* const> SpriteRenderer::all() { return registry(); }

Rect SpriteRenderer::localBounds() const {
  // The scale is a public field and may have changed since Create, so it is checked again.
  if (!sprite || sprite->pixelsPerUnit <= 0) return {};
  glm::vec2 size = sprite->worldSize();
  // A 200 x 100 pixel sprite at 100 pixels per unit with a centred pivot spans 2 x 1 units from
  // (-1, -0.5).
  return {-sprite->pivot.x * size.x, -sprite->pivot.y * size.y, size.x, size.y};
}

bool SpriteRenderer::GetWorldCorners(glm::vec3 corners[4]) const {
  if (!sprite) return false;
  Rect r = localBounds();
  const Transform& t = transform();
  corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
  corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
  corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
  corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
  return true;
}

bool SpriteRenderer::GetUVs(glm::vec2 uvs[4]) const {
  if (!sprite || !sprite->texture || sprite->texture->width() == 0 || sprite->texture->height() == 0) return false;
  float tw = static_cast<float>(sprite->texture->width()), th = static_cast<float>(sprite->texture->height());
  float u0 = sprite->rect.xMin() / tw, u1 = sprite->rect.xMax() / tw;
  float v0 = sprite->rect.yMin() / th, v1 = sprite->rect.yMax() / th;
  // Flipping swaps texture coordinates only; the quad's corners and bounds stay put.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  uvs[0] = {u0, v0};
  uvs[1] = {u0, v1};
  uvs[2] = {u1, v1};
  uvs[3] = {u1, v0};
  return true;
}

}  // namespace engine
