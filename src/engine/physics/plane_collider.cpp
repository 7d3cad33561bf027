// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/plane_collider.h"

#include <cmath>

namespace engine {

bool PlaneCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  glm::vec3 o, d;
  if (!ToLocal(ray, o, d)) return false;
  // Only from the side the surface faces, moving towards it.
  if (!(o.y >= center.y && d.y < 0)) return false;
  // d.y is negative here, so t cannot be below 0: from height 3 to a plane at 1 with d.y -0.5, t
  // is -2 / -0.5 = 4.
  const float t = (center.y - o.y) / d.y;
  if (t > maxDistance) return false;
  glm::vec3 local = o + d * t;
  // Removes rounding left by the line above.
  local.y = center.y;
  if (size.x > 0 && std::abs(local.x - center.x) > size.x * 0.5f) return false;
  // The second component of size runs along local z.
  if (size.y > 0 && std::abs(local.z - center.z) > size.y * 0.5f) return false;
  hit.point = PointToWorld(local);
  hit.normal = NormalToWorld({0, 1, 0});
  hit.distance = t;
  hit.collider = const_cast<PlaneCollider*>(this);
  return true;
}

}  // namespace engine
