// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/box_collider.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <utility>

namespace engine {

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  glm::vec3 o, d;
  if (!ToLocal(ray, o, d)) return false;
  const glm::vec3 half = glm::abs(size) * 0.5f;
  const glm::vec3 lo = center - half, hi = center + half;
  // Slabs: the latest entry and the earliest exit over the three axes.
  float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
  int axis = -1;
  float face = 0;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.0f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
    float f0 = -1.0f;  // entering through the low face
    if (t0 > t1) {
      std::swap(t0, t1);
      f0 = 1.0f;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      face = f0;
    }
    exit = std::min(exit, t1);
  }
  // Inside at the start (enter < 0), behind the ray, past the range, or missed.
  if (axis < 0 || enter < 0 || enter > exit || enter > maxDistance) return false;
  glm::vec3 local = o + d * enter;
  local[axis] = face < 0 ? lo[axis] : hi[axis];  // exactly on the face
  glm::vec3 n(0.0f);
  n[axis] = face;
  hit.point = PointToWorld(local);
  hit.normal = NormalToWorld(n);
  hit.distance = enter;
  hit.collider = const_cast<BoxCollider*>(this);
  return true;
}

}  // namespace engine
