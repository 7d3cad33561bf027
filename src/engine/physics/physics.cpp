// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/physics.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"

namespace engine {

namespace {
// Casts a ray against the enabled colliders in turn, after scaling its direction to unit length,
// so reported distances are in world units whatever length the caller gave. The callback decides
// what becomes of the hits: keep the nearest or gather them all.
template <class Fn>
void CastAll(const Ray& ray, float maxDistance, Fn&& onHit) {
  const float len = glm::length(ray.direction);
  // The negated comparisons also turn away NaN lengths and ranges.
  if (!(len > 0) || !(maxDistance >= 0)) return;
  const Ray unit{ray.origin, ray.direction / len};
  for (Collider* c : GameObject::FindObjectsOfType<Collider>()) {
    if (!c->enabled()) continue;
    RaycastHit h;
    if (c->Raycast(unit, maxDistance, h)) onHit(h);
  }
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  bool found = false;
  CastAll(ray, maxDistance, [&](const RaycastHit& h) {
    // The strict comparison leaves the collider found first in place on a tie.
    if (!found || h.distance < hit.distance) hit = h;
    found = true;
  });
  return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance) {
  RaycastHit ignored;
  return Raycast(ray, ignored, maxDistance);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  CastAll(ray, maxDistance, [&](const RaycastHit& h) { hits.push_back(h); });
  // Stable, so hits at equal distances keep the order they were found in.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

}  // namespace engine
