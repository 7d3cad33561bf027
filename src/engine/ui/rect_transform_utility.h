// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// RectTransformUtility: screen points and UI rects. A null camera means the rect lives in
// screen pixels (an overlay canvas); otherwise the point is cast through the camera onto the
// rect's plane. Local points are relative to the rect's pivot, in its own units.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/ray.h"

namespace engine {

class Camera;
class RectTransform;

struct RectTransformUtility {
  // False when the point's ray runs along the rect's plane or meets it behind the camera.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                                 glm::vec2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera,
                                                 glm::vec3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera);
  static glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& worldPoint);
  static Ray ScreenPointToRay(const Camera* camera, glm::vec2 screenPoint);

  // The same for a plane given by a local-to-world matrix, for walks that already hold it.
  static bool ScreenPointToLocalPoint(const glm::mat4& localToWorld, glm::vec2 screenPoint, const Camera* camera,
                                      glm::vec2& localPoint);
};

}  // namespace engine
