// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/graphics/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"

namespace engine {

namespace {
// Keeps one list of enabled cameras and converts points between world, camera and screen space.
// Enabling and disabling a camera edits the list that main() and allCameras() read. Screen
// conversions pass through camera space, where z is the distance ahead. The list holds plain
// pointers and owns nothing, so a camera must leave it before it is destroyed.
std::vector<Camera*>& registry() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() {
  auto& r = registry();
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Camera::OnDisable() { std::erase(registry(), this); }

Camera* Camera::main() {
  for (Camera* c : registry())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return registry().empty() ? nullptr : registry().front();
}

// The span looks straight into the list: enabling or disabling a camera while holding it can leave
// it stale.
std::span<Camera* const> Camera::allCameras() { return registry(); }

int Camera::pixelWidth() const { return std::max(1, Screen::width); }
int Camera::pixelHeight() const { return std::max(1, Screen::height); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// The camera's own scale does not stretch the view: only its place and turn count.
glm::vec3 Camera::WorldToCameraPoint(const glm::vec3& world) const {
  const Transform& t = transform();
  // The inverse rotation undoes the camera's turn after its position is subtracted.
  return glm::inverse(t.rotation()) * (world - t.position());
}

glm::vec3 Camera::CameraToWorldPoint(const glm::vec3& local) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  glm::vec3 p = WorldToCameraPoint(world);
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // Half the view's height at the point's depth. In perspective it grows with z: 60 degrees at z =
  // 10 gives tan(30°) * 10, about 5.77.
  float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * p.z;
  float halfW = halfH * aspect();
  // A perspective point at z = 0 has no projection; the screen's centre stands in and avoids a
  // division by zero.
  if (halfH == 0) return {w * 0.5f, h * 0.5f, p.z};
  return {(p.x / halfW + 1) * 0.5f * w, (p.y / halfH + 1) * 0.5f * h, p.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  glm::vec2 ndc{screen.x / w * 2 - 1, screen.y / h * 2 - 1};
  float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
  float halfW = halfH * aspect();
  return CameraToWorldPoint({ndc.x * halfW, ndc.y * halfH, screen.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  glm::vec3 origin = ScreenToWorldPoint({screen, nearClipPlane});
  // Perspective rays fan out from the camera's position, orthographic ones run parallel.
  glm::vec3 dir = orthographic ? transform().forward() : glm::normalize(origin - transform().position());
  return {origin, dir};
}

}  // namespace engine
