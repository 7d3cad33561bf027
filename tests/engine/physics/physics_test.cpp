// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/plane_collider.h"
#include "engine/physics/sphere_collider.h"

using namespace engine;

namespace {
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

template <class C>
C* Make(const char* name, glm::vec3 position) {
  GameObject* g = GameObject::Create(name);
  g->transform().localPosition = position;
  return g->AddComponent<C>();
}
}  // namespace

TEST(Physics, BoxFromOutsideHitsItsFaceExactly) {
  Engine engine;
  auto* box = Make<BoxCollider>("box", {0, 0, 5});
  box->size = {2, 2, 2};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0.25f, -0.5f, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.point, glm::vec3(0.25f, -0.5f, 4));
  EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));
  EXPECT_EQ(hit.distance, 4.0f);
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.transform(), &box->transform());

  // The centre offset counts, and a box beside the ray is missed.
  box->center = {0, 3, 0};
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 1}}));
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 3, 0}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.point, glm::vec3(0, 3, 4));
}

TEST(Physics, RotatedAndScaledBoxes) {
  Engine engine;
  // Turned 45 degrees about y: a ray right of centre meets the face whose normal points to +x, -z.
  auto* turned = Make<BoxCollider>("turned", {0, 0, 10});
  turned->size = {2, 2, 2};
  turned->transform().SetEulerAngles({0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0.5f, 0, 0}, {0, 0, 1}}, hit));
  const float s = std::sqrt(0.5f);
  ExpectNear(hit.normal, {s, 0, -s});
  ExpectNear(hit.point, {0.5f, 0, 10.5f - std::sqrt(2.0f)});
  EXPECT_NEAR(hit.distance, 10.5f - std::sqrt(2.0f), 1e-5f);

  // Stretched four times along y, then laid on its side: it reaches 2 units along world x.
  auto* lying = Make<BoxCollider>("lying", {0, 20, 0});
  lying->transform().localScale = {1, 4, 1};
  lying->transform().SetEulerAngles({0, 0, 90});
  ASSERT_TRUE(Physics::Raycast(Ray{{-10, 20, 0}, {1, 0, 0}}, hit));
  EXPECT_EQ(hit.collider, lying);
  ExpectNear(hit.point, {-2, 20, 0});
  ExpectNear(hit.normal, {-1, 0, 0});

  // A box of zero scale cannot be hit.
  lying->transform().localScale = {1, 0, 1};
  EXPECT_FALSE(Physics::Raycast(Ray{{-10, 20, 0}, {1, 0, 0}}));
}

TEST(Physics, SphereScalesWithItsObjectAndIsNotHitFromInside) {
  Engine engine;
  auto* ball = Make<SphereCollider>("ball", {0, 0, 5});
  ball->radius = 1;
  ball->transform().localScale = {1, 2, 0.5f};  // the largest axis sets the radius
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, -1}, {0, 0, 3}}, hit));  // any length of direction
  ExpectNear(hit.point, {0, 0, 3});
  ExpectNear(hit.normal, {0, 0, -1});
  EXPECT_NEAR(hit.distance, 4, 1e-5f);

  // From the centre the ball is not hit; the box behind it is.
  auto* wall = Make<BoxCollider>("wall", {0, 0, 20});
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 0, 5}, {0, 0, 1}}, hit));
  EXPECT_EQ(hit.collider, wall);
  // Nor is a box hit from inside, nor anything behind the ray.
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 20}, {0, 0, 1}}));
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 30}, {0, 0, 1}}));
}

TEST(Physics, PlaneFacesUpAndIsOneSided) {
  Engine engine;
  auto* floor = Make<PlaneCollider>("floor", {0, -1, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray{{0, 5, 0}, {1, -1, 0}}, hit));
  ExpectNear(hit.point, {6, -1, 0});
  ExpectNear(hit.normal, {0, 1, 0});
  EXPECT_NEAR(hit.distance, 6 * std::sqrt(2.0f), 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Ray{{0, -5, 0}, {0, 1, 0}}));  // from below
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 5, 0}, {1, 0, 0}}));   // parallel

  floor->size = {4, 4};  // bounded: x = 6 is off its edge
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 5, 0}, {1, -1, 0}}));
  EXPECT_TRUE(Physics::Raycast(Ray{{1.5f, 5, 0}, {0, -1, 0}}));

  // Tilted to face +x, it is a wall.
  floor->transform().SetEulerAngles({0, 0, -90});
  ASSERT_TRUE(Physics::Raycast(Ray{{5, -1, 0}, {-1, 0, 0}}, hit));
  ExpectNear(hit.normal, {1, 0, 0});
  ExpectNear(hit.point, {0, -1, 0});
}

TEST(Physics, NearestHitMaxDistanceAndWhatIsSkipped) {
  Engine engine;
  auto* far = Make<BoxCollider>("far", {0, 0, 10});
  auto* near = Make<SphereCollider>("near", {0, 0, 5});
  auto* off = Make<BoxCollider>("off", {0, 0, 2});
  off->SetEnabled(false);
  auto* hidden = Make<BoxCollider>("hidden", {0, 0, 3});
  hidden->gameObject().SetActive(false);

  const Ray ray{{0, 0, 0}, {0, 0, 1}};
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);

  auto all = Physics::RaycastAll(ray);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, far);

  EXPECT_FALSE(Physics::Raycast(ray, hit, 4.0f));
  EXPECT_TRUE(Physics::Raycast(ray, hit, 4.5f));  // the range includes its end
  EXPECT_EQ(Physics::RaycastAll(ray, 9.6f).size(), 2u);
  EXPECT_EQ(Physics::RaycastAll(ray, 9.4f).size(), 1u);
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, -1}}));  // a miss
  EXPECT_FALSE(Physics::Raycast(Ray{{0, 0, 0}, {0, 0, 0}}));   // no direction
  EXPECT_FALSE(Physics::Raycast(ray, hit, -1.0f));
}
