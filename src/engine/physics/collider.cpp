// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/collider.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/transform.h"

namespace engine {

// Carries rays from world space into a collider's local space, and hit points and normals back
// out, all through the object's local-to-world matrix.
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

bool Collider::ToLocal(const Ray& ray, glm::vec3& origin, glm::vec3& direction) const {
  const glm::mat4 m = transform().localToWorldMatrix();
  const float det = glm::determinant(glm::mat3(m));
  // The negated test refuses a NaN determinant as well as one near zero.
  if (!(std::abs(det) > 1e-12f)) return false;
  const glm::mat4 inv = glm::inverse(m);
  origin = glm::vec3(inv * glm::vec4(ray.origin, 1.0f));
  // Not renormalised: a distance along it stays the distance along the world ray.
  direction = glm::vec3(inv * glm::vec4(ray.direction, 0.0f));
  return true;
}

glm::vec3 Collider::PointToWorld(const glm::vec3& p) const {
  return glm::vec3(transform().localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Collider::NormalToWorld(const glm::vec3& n) const {
  const glm::mat3 m(transform().localToWorldMatrix());
  // The inverse transpose keeps a normal perpendicular to its surface under uneven scale, where
  // the plain matrix would tilt it.
  return glm::normalize(glm::transpose(glm::inverse(m)) * n);
}

}  // namespace engine
