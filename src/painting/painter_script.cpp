// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting/painter_script.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/event_system.h"

namespace app {

// Turns a pointer press into decals. Update filters the press, finds the surface under it and
// hands Paint a point just off it; Paint scatters rays from there and places a decal at each hit,
// oriented by FromToRotation. Paint also records its centre and rays in public members, which the
// debug drawing reads. Without PaintTemplate the rays are still cast and recorded, but nothing is
// placed.
void PainterScript::Awake() {
  if (Instance) engine::Debug::LogError("More than one Painter has been instanciated in this scene!");
  Instance = this;
  if (!PaintTemplate) engine::Debug::LogError("Missing Paint decal prefab!");
}

void PainterScript::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  if (engine::EventSystem* events = engine::EventSystem::current(); events && events->IsPointerOverGameObject()) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const glm::vec3 pointer = engine::Input::mousePosition();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(glm::vec2(pointer)), hit)) return;
  // With SplashRange 2 the centre sits 0.5 units off the surface, so scatter rays can strike that
  // surface as well as its neighbours.
  Paint(hit.point + hit.normal * SplashRange * 0.25f);
}

void PainterScript::Paint(glm::vec3 location) {
  mHitPoint = location;
  mRaysDebug.clear();
  mDrawDebug = true;
  const int n = engine::Random::Range(MinSplashs, MaxSplashs);
  if (n < -1) return;
  // The defaults draw n from 5 to 14, giving 7 to 16 rays.
  for (int i = 0; i < n + 2; ++i) {
    const glm::vec3 d = transform().TransformDirection(engine::Random::onUnitSphere() * SplashRange);
    // Recorded before the cast, so rays that hit nothing are drawn too.
    mRaysDebug.push_back({location, d});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({location, d}, hit, SplashRange)) continue;
    if (!PaintTemplate) continue;
    engine::GameObject* copy =
        engine::Instantiate(PaintTemplate, hit.point, FromToRotation({0, 0, -1}, hit.normal));
    const float f = engine::Random::Range(MinScale, MaxScale);
    copy->transform().localScale.x *= f;
    copy->transform().localScale.y *= f;
    // Spinning about the normal through the hit point keeps the decal in place and facing outward.
    copy->transform().RotateAround(hit.point, hit.normal, static_cast<float>(engine::Random::Range(0, 359)));
    engine::Destroy(copy, kDecalLifetime);
  }
}

// Builds the quaternion from the dot and cross products, without trigonometry: (0,0,-1) to (0,1,0)
// gives c = 0 and axis (1,0,0), so (1,1,0,0) normalised, a quarter turn about x.
glm::quat PainterScript::FromToRotation(glm::vec3 from, glm::vec3 to) {
  const float c = glm::dot(from, to);
  // Near opposite directions 1 + c and the cross product both vanish, leaving nothing to
  // normalise.
  if (c < -0.999999f) {
    // Opposite directions: half a turn about any axis across them.
    glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
    // The first cross product is zero when from lies along x; y then serves.
    if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(glm::vec3(0, 1, 0), from);
    return glm::angleAxis(3.14159265f, glm::normalize(axis));
  }
  const glm::vec3 axis = glm::cross(from, to);
  return glm::normalize(glm::quat(1 + c, axis.x, axis.y, axis.z));
}

}  // namespace app
