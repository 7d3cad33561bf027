// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PlaneCollider: a flat surface through `center` in the object's local x-z plane, facing the
// object's up (local +y), like a floor. It is one-sided: rays from below pass through. `size`
// bounds it along local x and z; a component of 0 leaves that direction unbounded.
#pragma once

#include <glm/vec2.hpp>

#include "engine/physics/collider.h"

namespace engine {

class PlaneCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec2 size{0.0f};

  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
