// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/graphics/camera.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/screen.h"

using namespace engine;

namespace {
// Checks the mapping between screen pixels and world points for orthographic and perspective
// cameras, and which camera counts as the main one. The projection tests set the screen to 800 by
// 600 first, because the aspect and the pixel positions depend on it. Expected points are worked
// out by hand and compared within a small tolerance.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

Camera* MakeCamera(const char* name, glm::vec3 position) {
  GameObject* g = GameObject::Create(name);
  g->transform().localPosition = position;
  return g->AddComponent<Camera>();
}
}  // namespace

TEST(Camera, ScreenAndWorldPointsRoundTripThroughAnOrthographicView) {
  Engine engine;
  Screen::SetResolution(800, 600);
  Camera* cam = MakeCamera("cam", {2, 1, -10});
  cam->orthographicSize = 5;  // 10 units tall, 13.33 wide
  struct Case {
    // The z of a screen point is the distance in front of the camera: 5 from a camera at z = -10
    // gives world z = -5. Half the view is 5 high and 5 * 800 / 600 = 20/3 wide, so x = 800 lies
    // 20/3 to the right of the camera's x.
    glm::vec3 screen, world;
  } cases[] = {
      {{400, 300, 10}, {2, 1, 0}},
      {{800, 600, 10}, {2 + 20.0f / 3, 6, 0}},
      {{0, 0, 5}, {2 - 20.0f / 3, -4, -5}},
      {{600, 150, 10}, {2 + 10.0f / 3, -1.5f, 0}},
  };
  for (const Case& c : cases) {
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
  }
  cam->orthographicSize = 2.5f;  // zoomed in: the same screen corner is half as far
  ExpectNear(cam->ScreenToWorldPoint({800, 600, 10}), {2 + 10.0f / 3, 3.5f, 0});
  EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);
}

TEST(Camera, RaysStartAtTheNearPlaneAndLookForward) {
  Engine engine;
  Screen::SetResolution(800, 600);
  Camera* cam = MakeCamera("cam", {0, 0, -10});
  Ray ray = cam->ScreenPointToRay(glm::vec2(800, 300));
  // The expected 20/3 relies on a new camera being orthographic with a size of 5.
  ExpectNear(ray.origin, {20.0f / 3, 0, -10 + cam->nearClipPlane});
  ExpectNear(ray.direction, {0, 0, 1});

  cam->orthographic = false;
  cam->fieldOfView = 90;
  ray = cam->ScreenPointToRay(glm::vec2(400, 600));  // top centre: 45 degrees up
  ExpectNear(ray.direction, glm::normalize(glm::vec3(0, 1, 1)));
  // At 90 degrees half the view's height equals the depth, so at depth 10 a point 10 units up
  // falls on the top edge, y = 600.
  ExpectNear(cam->WorldToScreenPoint({0, 10, 0}), {400, 600, 10});
}

TEST(Camera, MainIsTheEnabledCameraTaggedMainCameraElseTheFirst) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("first", {});
  Camera* tagged = MakeCamera("tagged", {});
  EXPECT_EQ(Camera::main(), first);
  tagged->gameObject().tag = "MainCamera";
  EXPECT_EQ(Camera::main(), tagged);
  // A disabled camera is passed over despite its tag, and the choice falls back to the first.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  // Its component is still enabled, but an inactive object takes its camera out of the choice. The
  // tagged one is still disabled, so none is left.
  first->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}
