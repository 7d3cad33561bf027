// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "painting/splash_rays.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/render/mesh_renderer.h"
#include "painting/painter_script.h"

namespace app {

namespace {

// A flat strip from a to b, as wide as w, turned to face the eye.
void Strip(engine::MeshRenderer& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 eye, float w, const engine::Color& c) {
  glm::vec3 side = glm::cross(b - a, eye - a);
  const float len = glm::length(side);
  if (len <= 0) return;
  side *= w * 0.5f / len;
  const glm::vec3 q[4] = {a - side, b - side, b + side, a + side};
  mesh.AddQuad(q, {0, 0, 1, 1}, c);
}

}  // namespace

void SplashRays::OnDisable() {
  if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->Clear();
}

void SplashRays::LateUpdate() {
  auto* mesh = GetComponent<engine::MeshRenderer>();
  if (!mesh) return;
  mesh->Clear();
  PainterScript* painter = PainterScript::Instance.get();
  engine::Camera* camera = engine::Camera::main();
  if (!painter || !painter->mDrawDebug || !camera) return;
  mesh->twoSided = true;
  const glm::vec3 eye = camera->transform().position();
  // The mesh is drawn in world space: the object stays where it is made, at the origin.
  const glm::mat4 toLocal = transform().worldToLocalMatrix();
  auto local = [&](glm::vec3 p) { return glm::vec3(toLocal * glm::vec4(p, 1)); };
  for (const engine::Ray& r : painter->mRaysDebug)
    Strip(*mesh, local(r.origin), local(r.origin + r.direction), local(eye), width, rayColor);
  // The ring around the centre, in the plane facing the camera.
  const glm::vec3 centre = painter->mHitPoint, toEye = glm::normalize(eye - centre);
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), toEye) + glm::vec3(1e-6f, 0, 0));
  const glm::vec3 up = glm::cross(toEye, right);
  constexpr int kSegments = 32;
  for (int i = 0; i < kSegments; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kSegments, a1 = 6.2831853f * static_cast<float>(i + 1) / kSegments;
    const glm::vec3 p0 = centre + (right * std::cos(a0) + up * std::sin(a0)) * 0.2f;
    const glm::vec3 p1 = centre + (right * std::cos(a1) + up * std::sin(a1)) * 0.2f;
    Strip(*mesh, local(p0), local(p1), local(eye), width * 1.5f, centreColor);
  }
}

}  // namespace app
