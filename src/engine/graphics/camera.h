// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Camera: the view through which sprites and camera-space canvases are seen. Orthographic
// unless set otherwise, looking along its own +z (a 2D scene's camera sits at z = -10).
// Screen points are pixels from the bottom-left of the screen, y up; their z is the distance
// in front of the camera. Camera::main() is the enabled camera tagged "MainCamera", else the
// first enabled camera.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>

#include "engine/core/component.h"
#include "engine/graphics/color.h"
#include "engine/math/ray.h"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // perspective: vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // cameras draw in increasing depth
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 1};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  int cullingMask = -1;  // bit n set: objects on layer n are drawn

  // The whole screen: Screen's size, at least one pixel each way.
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;  // width / height

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const { return ScreenPointToRay(glm::vec2(screen)); }
  // The point in camera space (x right, y up, z forward) and back.
  glm::vec3 WorldToCameraPoint(const glm::vec3& world) const;
  glm::vec3 CameraToWorldPoint(const glm::vec3& local) const;

  static Camera* main();
  // Enabled cameras on active objects, in the order they were enabled.
  static std::span<Camera* const> allCameras();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
