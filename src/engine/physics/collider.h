// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Collider: a shape on a scene object that ray casts can hit, placed by the object's world
// transform (position, rotation and scale). A ray that starts inside a collider does not hit
// it. RaycastHit is what a cast reports.
#pragma once

#include <glm/vec3.hpp>
#include <limits>

#include "engine/core/component.h"
#include "engine/math/ray.h"

namespace engine {

class Collider;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};        // unit, facing the ray's side of the surface
  float distance = 0;            // from the ray's origin along its direction
  Collider* collider = nullptr;  // valid for the frame of the cast
  Transform* transform() const;
};

class Collider : public Component {
 public:
  // The ray's first entry into this shape at a distance in [0, maxDistance]. The direction
  // must be a unit vector (Physics::Raycast normalises it).
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

 protected:
  // The ray in the object's local space; false when the transform has no inverse (a zero
  // scale), which no ray can hit.
  bool ToLocal(const Ray& ray, glm::vec3& origin, glm::vec3& direction) const;
  // A local point and a local surface normal back in world space.
  glm::vec3 PointToWorld(const glm::vec3& p) const;
  glm::vec3 NormalToWorld(const glm::vec3& n) const;
};

}  // namespace engine
