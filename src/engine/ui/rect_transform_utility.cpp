// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/rect_transform_utility.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/graphics/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Converts between screen points, world points and a rect's own space, for hit tests and dragging.
// A screen point becomes a ray, the ray is cut with the plane of the rect's matrix, and the
// inverse matrix takes the hit into local space. A null camera means that world x and y are
// already screen pixels.
Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, glm::vec2 screen) {
  if (camera) return camera->ScreenPointToRay(screen);
  // Screen pixels: a ray straight into the screen from in front of everything.
  return {{screen.x, screen.y, -100.0f}, {0, 0, 1}};
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
  if (!camera) return {world.x, world.y};
  return glm::vec2(camera->WorldToScreenPoint(world));
}

namespace {
bool IntersectPlane(const glm::mat4& m, const Ray& ray, glm::vec3& hit) {
  glm::vec3 origin(m[3]);
  // The matrix's first two columns are the rect's x and y axes in the world, so their cross
  // product is perpendicular to it.
  glm::vec3 normal = glm::cross(glm::vec3(m[0]), glm::vec3(m[1]));
  float len = glm::length(normal);
  // A zero scale on x or y leaves no plane to hit.
  if (len == 0) return false;
  normal /= len;
  float denom = glm::dot(normal, ray.direction);
  // The ray runs along the plane, and dividing would give a huge or infinite distance.
  if (std::abs(denom) < 1e-8f) return false;
  float t = glm::dot(origin - ray.origin, normal) / denom;
  // The plane lies behind the ray's start. With no camera, a rect at z 0 is met at t = 100.
  if (t < 0) return false;
  hit = ray.GetPoint(t);
  return true;
}
}  // namespace

bool RectTransformUtility::ScreenPointToLocalPoint(const glm::mat4& m, glm::vec2 screen, const Camera* camera,
                                                   glm::vec2& local) {
  glm::vec3 world;
  // On a miss, local keeps the caller's value, so the result must be checked before it is read.
  if (!IntersectPlane(m, ScreenPointToRay(camera, screen), world)) return false;
  glm::vec4 p = glm::inverse(m) * glm::vec4(world, 1);
  local = {p.x, p.y};
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                              const Camera* camera, glm::vec3& world) {
  return IntersectPlane(rect.localToWorldMatrix(), ScreenPointToRay(camera, screen), world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen,
                                                              const Camera* camera, glm::vec2& local) {
  return ScreenPointToLocalPoint(rect.localToWorldMatrix(), screen, camera, local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen,
                                                        const Camera* camera) {
  glm::vec2 local;
  // The point and rect() are both relative to the pivot, so turned or scaled rects need no extra
  // care. The order matters: local is unset until the conversion succeeds.
  return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

}  // namespace engine
