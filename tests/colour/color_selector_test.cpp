// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour wheel: hue from the ring's angle, shades from the triangle's weights, the start
// shade, the corners that cannot be chosen, the standard HSV formula, and touches cast
// through a camera onto the wheel's collider.
#include "colour/color_selector.h"

#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "engine/ui/ui_scene.h"

using namespace engine;
using app::ColorSelector;

namespace {

void ExpectColor(const Color& c, float r, float g, float b, float tol = 1e-4f) {
  EXPECT_NEAR(c.r, r, tol);
  EXPECT_NEAR(c.g, g, tol);
  EXPECT_NEAR(c.b, b, tol);
  EXPECT_EQ(c.a, 1);
}

// A wheel at the world's origin, 10 times its local size, under an orthographic camera that
// sees 800 x 600 screen pixels as 13.33 x 10 world units.
class WheelTest : public uitest::UiScene {
 protected:
  WheelTest() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().localPosition = {0, 0, -10};
    cam->AddComponent<Camera>();
    GameObject* g = GameObject::Create("Wheel");
    g->transform().localScale = {10, 10, 1};
    g->AddComponent<SphereCollider>()->radius = 0.25f;
    triangle = GameObject::Create("Triangle", &g->transform());
    triangle->AddComponent<SpriteRenderer>();
    outer = GameObject::Create("OuterCursor", &g->transform());
    inner = GameObject::Create("InnerCursor", &g->transform());
    swatch = GameObject::Create("Swatch", &g->transform())->AddComponent<SpriteRenderer>();
    wheel = g->AddComponent<ColorSelector>();
    wheel->selectorImage = triangle;
    wheel->outerCursor = outer;
    wheel->innerCursor = inner;
    wheel->finalColorSprite = swatch;
    Frame();
  }
  ~WheelTest() override { ColorSelector::myslf = nullptr; }

  // The screen point over local point p of the wheel.
  static glm::vec2 ScreenOf(glm::vec2 p) { return {400 + p.x * 600, 300 + p.y * 600}; }
  void Send(platform::InputEventType type, glm::vec2 p) {
    UiScene::Send(type, p.x, p.y);
    Frame();
  }

  GameObject* triangle = nullptr;
  GameObject* outer = nullptr;
  GameObject* inner = nullptr;
  SpriteRenderer* swatch = nullptr;
  ColorSelector* wheel = nullptr;
};

TEST_F(WheelTest, StartsOnAShadeOfRedAtTheCentreWithTheMainCamera) {
  EXPECT_EQ(ColorSelector::myslf.get(), wheel);
  EXPECT_EQ(wheel->refCamera.get(), Camera::main());
  EXPECT_EQ(wheel->selectedColor, Color::red());
  ExpectColor(ColorSelector::GetColor(), 0.7685f, 0.2315f, 0.2315f);
  EXPECT_EQ(swatch->color, ColorSelector::GetColor());
  EXPECT_EQ(wheel->innerDelta, glm::vec2(0, 0));
  // The triangle's colour and the ring marker stay as authored until the ring is touched.
  EXPECT_EQ(triangle->GetComponent<SpriteRenderer>()->color, Color::white());
  EXPECT_EQ(outer->transform().localPosition, glm::vec3(0));
  const ColorSelector::Weights w = ColorSelector::Barycentric({0, 0});
  EXPECT_NEAR(w.u, 0.537f, 1e-3f);
  EXPECT_NEAR(w.v, 0.2315f, 1e-4f);
  EXPECT_NEAR(w.w, w.v, 1e-6f);
}

TEST_F(WheelTest, TheRingsAngleFromTheTopClockwiseIsTheHueAndTheShadeKeepsItsPlace) {
  wheel->SelectInnerColor({0.03f, 0.0f});
  const ColorSelector::Weights k = ColorSelector::Barycentric({0.03f, 0.0f});
  struct Case {
    const char* name;
    glm::vec2 p;
    float angle;
    Color hue;
  } cases[] = {
      {"up", {0, 0.23f}, 0.0f, {1, 0, 0}},
      {"right", {0.24f, 0}, 0.25f, {0.5f, 1, 0}},
      {"down", {0, -0.3f}, 0.5f, {0, 1, 1}},
      {"left", {-0.23f, 0}, 0.75f, {0.5f, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wheel->SelectOuterColor(c.p);
    EXPECT_NEAR(wheel->selectorAngle, c.angle, 1e-6f);
    ExpectColor(wheel->selectedColor, c.hue.r, c.hue.g, c.hue.b);
    EXPECT_EQ(triangle->GetComponent<SpriteRenderer>()->color, wheel->selectedColor);
    // The marker sits on its circle in the touch's direction, whatever the touch's distance.
    const glm::vec3 m = outer->transform().localPosition;
    EXPECT_NEAR(glm::length(glm::vec2(m)), ColorSelector::kCursorRadius, 1e-6f);
    EXPECT_NEAR(glm::dot(glm::normalize(glm::vec2(m)), glm::normalize(c.p)), 1.0f, 1e-6f);
    ExpectColor(wheel->finalColor, k.v + k.u * c.hue.r, k.v + k.u * c.hue.g, k.v + k.u * c.hue.b);
    EXPECT_EQ(wheel->innerDelta, glm::vec2(0.03f, 0.0f));
  }
}

TEST_F(WheelTest, CornersBAndCAreIgnoredAndTouchesJustOutsideTheSidesAreTaken) {
  const Color start = wheel->finalColor;
  for (glm::vec2 p : {ColorSelector::kB, ColorSelector::kC, glm::vec2(0, -0.14f)}) {
    wheel->SelectInnerColor(p);
    EXPECT_EQ(wheel->finalColor, start) << p.x << ", " << p.y;
    EXPECT_EQ(wheel->innerDelta, glm::vec2(0, 0));
  }
  // Corner A is the pure hue.
  wheel->SelectInnerColor(ColorSelector::kA);
  ExpectColor(wheel->finalColor, 1, 0, 0);
  // A little outside side A-C (the weight of B just below 0): the shade goes beyond 0 .. 1.
  const glm::vec2 outside{0.08f, 0.0f};
  const ColorSelector::Weights w = ColorSelector::Barycentric(outside);
  ASSERT_LT(w.v, 0);
  ASSERT_GE(w.v, ColorSelector::kMinShadeWeight);
  wheel->SelectInnerColor(outside);
  EXPECT_EQ(wheel->innerDelta, outside);
  EXPECT_LT(wheel->finalColor.g, 0);
  EXPECT_EQ(inner->transform().localPosition, glm::vec3(outside, 0));
  // Farther out than -0.15 is ignored.
  wheel->SelectInnerColor({0.12f, 0.0f});
  EXPECT_EQ(wheel->innerDelta, outside);
}

TEST(ColorSelectorHsv, TheSectorFormulaWithItsEdgesClampedAndSectorSixRed) {
  struct Case {
    float h, s, v;
    Color rgb;
  } cases[] = {
      {1, 1, 1, {1, 0, 0}},      {0, 1, 1, {1, 0, 0}},        {1.0f / 6, 1, 1, {1, 1, 0}}, {0.5f, 1, 1, {0, 1, 1}},
      {0.75f, 1, 0.5f, {0.25f, 0, 0.5f}}, {-0.1f, 1, 1, {1, 0, 0.6f}}, {0.3f, 0, 0.4f, {0.4f, 0.4f, 0.4f}},
      {0.3f, 1, 0, {0, 0, 0}},   {2.5f, 1, 1, {0, 0, 0}},     {0.0f, 1, 2, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
    ExpectColor(ColorSelector::HSVToRGB(c.h, c.s, c.v), c.rgb.r, c.rgb.g, c.rgb.b, 1e-5f);
  }
}

TEST_F(WheelTest, AHeldPointerPicksOnTheColliderAndADragCrossesFromTriangleToRing) {
  // Nothing happens while the pointer is up, or where the ray meets no collider.
  Send(platform::InputEventType::MouseMove, ScreenOf({0.0f, 0.23f}));
  EXPECT_EQ(wheel->selectorAngle, 0);
  EXPECT_EQ(wheel->selectedColor, Color::red());
  Send(platform::InputEventType::MouseDown, {20, 20});
  ExpectColor(wheel->finalColor, 0.7685f, 0.2315f, 0.2315f);
  // Down in the triangle, then out onto the ring on the right, in one drag.
  Send(platform::InputEventType::MouseMove, ScreenOf({0.0f, 0.05f}));
  EXPECT_NEAR(wheel->innerDelta.y, 0.05f, 1e-3f);
  Send(platform::InputEventType::MouseMove, ScreenOf({0.235f, 0.0f}));
  EXPECT_NEAR(wheel->selectorAngle, 0.25f, 1e-3f);
  EXPECT_NEAR(wheel->innerDelta.y, 0.05f, 1e-3f);
  EXPECT_EQ(ColorSelector::GetColor(), wheel->finalColor);
  Send(platform::InputEventType::MouseUp, ScreenOf({0.235f, 0.0f}));
  Send(platform::InputEventType::MouseMove, ScreenOf({0.0f, -0.235f}));
  EXPECT_NEAR(wheel->selectorAngle, 0.25f, 1e-3f) << "after release nothing changes";
}

}  // namespace
