// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/sprite_mask.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"

namespace engine {
namespace {
// Lists the enabled masks in one function-local static and folds those a camera sees into a single
// screen box. OnEnable and OnDisable keep the list, which holds plain pointers and owns nothing;
// ScreenWindow walks it and takes each mask's quad from GetWorldCorners.
std::vector<SpriteMask*>& registry() {
  static std::vector<SpriteMask*> masks;
  return masks;
}
}  // namespace

void SpriteMask::OnEnable() {
  auto& r = registry();
  // The search keeps a mask already listed from being entered twice.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void SpriteMask::OnDisable() { std::erase(registry(), this); }
std::span<SpriteMask* const> SpriteMask::all() { return registry(); }

bool SpriteMask::GetWorldCorners(glm::vec3 corners[4]) const {
  if (!sprite || sprite->pixelsPerUnit <= 0) return false;
  const glm::vec2 size = sprite->worldSize();
  // The pivot is a fraction of the size: pivot 0.5 on a width of 2 puts x0 at -1 and the right
  // edge at 1.
  const float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
  const Transform& t = transform();
  corners[0] = t.TransformPoint({x0, y0, 0});
  corners[1] = t.TransformPoint({x0, y0 + size.y, 0});
  corners[2] = t.TransformPoint({x0 + size.x, y0 + size.y, 0});
  corners[3] = t.TransformPoint({x0 + size.x, y0, 0});
  return true;
}

bool SpriteMask::ScreenWindow(const Camera& camera, Rect& out) {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  glm::vec3 corners[4];
  for (SpriteMask* m : registry()) {
    if (!m->isActiveAndEnabled() || !m->GetWorldCorners(corners)) continue;
    const int layer = m->gameObject().layer;
    // The range test comes first, since shifting 32 bits by a negative count or by 32 and more is
    // undefined.
    if (layer < 0 || layer > 31 || !((static_cast<unsigned>(camera.cullingMask) >> layer) & 1u)) continue;
    for (const glm::vec3& c : corners) {
      const glm::vec3 s = camera.WorldToScreenPoint(c);
      // The first corner seeds the box; starting from the zeros would stretch it to the screen
      // origin.
      x0 = any ? std::min(x0, s.x) : s.x;
      y0 = any ? std::min(y0, s.y) : s.y;
      x1 = any ? std::max(x1, s.x) : s.x;
      y1 = any ? std::max(y1, s.y) : s.y;
      any = true;
    }
  }
  if (any) out = Rect::MinMax(x0, y0, x1, y1);
  return any;
}

}  // namespace engine
