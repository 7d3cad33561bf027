// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"

using namespace engine;

namespace {
// Checks placement, rotation and sibling order in the transform hierarchy, then event listeners
// and the seeded random generator. The transform tests create an Engine before their first
// GameObject and compare vectors component by component within a tolerance, since the rotation
// maths rounds. The event and random tests run without an engine.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPlacementThroughParentsAndReparenting) {
  Engine engine;
  Transform& parent = GameObject::Create("parent")->transform();
  parent.localPosition = {10, 0, 0};
  parent.localScale = {2, 2, 2};
  parent.SetLocalEulerAngles({0, 0, 90});
  Transform& child = GameObject::Create("child", &parent)->transform();
  child.localPosition = {1, 0, 0};
  // Scale comes first, then rotation, then the offset: (1, 0, 0) becomes (2, 0, 0), turns to (0,
  // 2, 0) and lands at (10, 2, 0).
  ExpectNear(child.position(), {10, 2, 0});
  ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});

  child.SetParent(nullptr, true);  // world placement kept
  ExpectNear(child.position(), {10, 2, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  // The same local numbers now count from the parent, so the child's world position moves from
  // (10, 2, 0) to (6, 20, 0).
  child.SetParent(&parent, false);  // local values kept
  ExpectNear(child.localPosition, {10, 2, 0});
  EXPECT_EQ(parent.childCount(), 1);
  EXPECT_EQ(parent.Find("child"), &child);
}

TEST(Transform, EulerAnglesRoundTripAndRotateAround) {
  Engine engine;
  Transform& t = GameObject::Create("t")->transform();
  t.SetEulerAngles({30, 45, 60});
  ExpectNear(t.eulerAngles(), {30, 45, 60}, 1e-3f);
  t.SetEulerAngles({0, 0, -90});
  // Angles read back without a sign, so -90 returns as 270.
  ExpectNear(t.eulerAngles(), {0, 0, 270}, 1e-3f);
  ExpectNear(t.right(), {0, -1, 0});

  Transform& orbit = GameObject::Create("orbit")->transform();
  orbit.localPosition = {1, 0, 0};
  orbit.RotateAround({0, 0, 0}, {0, 0, 1}, 90);
  ExpectNear(orbit.position(), {0, 1, 0});
  // Orbiting turns the object itself by the same angle as well as moving it.
  ExpectNear(orbit.eulerAngles(), {0, 0, 90}, 1e-3f);
}

TEST(Transform, SiblingOrder) {
  Engine engine;
  Transform& p = GameObject::Create("p")->transform();
  for (const char* n : {"a", "b", "c"}) GameObject::Create(n, &p);
  p.GetChild(2)->SetAsFirstSibling();
  EXPECT_EQ(p.GetChild(0)->gameObject().name, "c");
  // With "c" in front the order is c, a, b, so index 1 is now "a".
  EXPECT_EQ(p.GetChild(1)->GetSiblingIndex(), 1);
  EXPECT_EQ(p.GetChild(3), nullptr);
}

TEST(Event, ListenersRunInOrderAndCanBeRemoved) {
  Event<int> e;
  std::vector<int> got;
  int a = e.AddListener([&](int v) { got.push_back(v); });
  e.AddListener([&](int v) { got.push_back(v * 10); });
  e.Invoke(2);
  e.RemoveListener(a);
  e.Invoke(3);
  // Invoke(2) reaches both listeners in the order they were added, giving 2 and 20. After the
  // removal by id, Invoke(3) reaches the second alone and gives 30.
  EXPECT_EQ(got, (std::vector<int>{2, 20, 30}));
}

TEST(Random, SameSeedSameSequenceAndRangesHold) {
  Random::InitState(7);
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::value());
  Random::InitState(7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::value(), first[i]);
  for (int i = 0; i < 1000; ++i) {
    // The upper bound is left out for integers, while the float version below may return it.
    int v = Random::Range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    float f = Random::Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-4f);
  }
  // Equal integer bounds leave no value in between; the bound itself is returned.
  EXPECT_EQ(Random::Range(5, 5), 5);
}
