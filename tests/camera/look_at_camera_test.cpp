// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "camera/look_at_camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"

namespace {

TEST(LookAtCamera, FacesTheWayOfTheMainCameraWithoutRoll) {
  engine::Engine engine;
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  // Under a parent turned about y, so the object's own angles differ from its world ones.
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->transform().SetLocalEulerAngles({0, 30, 0});
  engine::GameObject* label = engine::GameObject::Create("Label", &holder->transform());
  label->AddComponent<app::LookAtCamera>();

  // The third pose rolls the camera by 35 degrees, which the label must drop. The last looks along
  // the vertical, where forward alone fixes no heading.
  const glm::vec3 angles[] = {{0, 0, 0}, {30, 45, 0}, {-20, 200, 35}, {90, 10, 0}};
  for (const glm::vec3& a : angles) {
    SCOPED_TRACE(testing::Message() << a.x << ", " << a.y << ", " << a.z);
    cam->transform().SetEulerAngles(a);
    engine.Step(1.0f / 60.0f);
    const glm::vec3 want = cam->transform().forward(), got = label->transform().forward();
    EXPECT_NEAR(glm::distance(want, got), 0, 1e-3f) << "forward " << got.x << ", " << got.y << ", " << got.z;
    // No roll: the object's right stays level.
    EXPECT_NEAR(label->transform().right().y, 0, 1e-3f);
  }
}

}  // namespace
