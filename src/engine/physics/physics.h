// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Physics: ray casts against the colliders of every active object in the loaded scenes
// (disabled colliders are skipped). Rays starting inside a collider do not hit it.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/ray.h"
#include "engine/physics/collider.h"

namespace engine {

struct Physics {
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance; the ray's direction need not be a unit vector
  // (a zero direction hits nothing).
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity);
  // Every collider the ray enters within maxDistance, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity);
};

}  // namespace engine
