// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "camera/look_at_camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/graphics/camera.h"

namespace app {

void LookAtCamera::Start() {
  if (engine::Camera* main = engine::Camera::main()) mainCamera = &main->transform();
}

void LookAtCamera::Update() {
  if (!mainCamera) return;
  const glm::vec3 forward = mainCamera->forward();
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  // Facing along the camera with the world's up; straight up or down there is no such turn,
  // and the camera's own rotation gives the same forward direction.
  if (glm::length(glm::cross(up, forward)) > 1e-6f)
    transform().SetRotation(glm::quatLookAtLH(glm::normalize(forward), up));
  else
    transform().SetRotation(mainCamera->rotation());
  const glm::vec3 angles = transform().localEulerAngles();
  transform().SetLocalEulerAngles({angles.x, angles.y, 0.0f});
}

}  // namespace app
