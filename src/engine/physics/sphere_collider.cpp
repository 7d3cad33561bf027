// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/transform.h"

namespace engine {

// Intersects the ray with a sphere directly in world space, since the shape stays round and needs
// no local ray; the unit direction makes the quadratic's leading factor 1.
bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const glm::vec3 s = glm::abs(transform().lossyScale());
  const float r = std::abs(radius) * std::max({s.x, s.y, s.z});
  if (!(r > 0)) return false;
  const glm::vec3 c = transform().TransformPoint(center);
  const glm::vec3 oc = ray.origin - c;
  const float b = glm::dot(oc, ray.direction);
  const float q = glm::dot(oc, oc) - r * r;
  if (q < 0) return false;  // starts inside
  const float disc = b * b - q;
  if (disc < 0) return false;
  // The smaller root is the entry: from 5 units away at radius 1, b = -5, q = 24, disc = 1 and t =
  // 4.
  const float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  hit.point = ray.origin + ray.direction * t;
  hit.normal = glm::normalize(hit.point - c);
  hit.distance = t;
  hit.collider = const_cast<SphereCollider*>(this);
  return true;
}

}  // namespace engine
