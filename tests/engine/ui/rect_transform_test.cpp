// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"
#include "ui_scene.h"

using namespace engine;

namespace {

// Checks the arithmetic that turns anchors, pivot, size delta and anchored position into
// rectangles, world corners and positions, and that reads them back. The first three tests hang
// children on one panel with no canvas, change the panel or the child, and compare with
// coordinates worked out by hand. The last two build canvases on the scene's 800 x 600 screen.
// They set a canvas up first, then force a canvas update, and only then read its layout or scale.
void ExpectNear(glm::vec2 a, glm::vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class RectTransformTest : public uitest::UiScene {
 protected:
  // A 400 x 300 panel centred on the origin, outside any canvas.
  RectTransform* panel = [] {
    // The base scene's members, the engine among them, are built before this initialiser runs.
    RectTransform* p = RectTransform::Create("panel");
    p->SetSizeDelta({400, 300});
    return p;
  }();
};

}  // namespace

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSize) {
  RectTransform* fill = RectTransform::Create("fill", panel);
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({-20, -40});  // a 10 x 20 margin
  // The size is the span between the anchors plus the size delta: 400 - 20 by 300 - 40. The rect
  // is measured from the pivot at its centre, hence the corner at (-190, -130).
  EXPECT_EQ(fill->rect(), (Rect{-190, -130, 380, 260}));
  panel->SetSizeDelta({200, 100});
  EXPECT_EQ(fill->rect(), (Rect{-90, -30, 180, 60}));
  // Sets the whole width, not the delta: with the anchors 200 apart, a width of 50 means a delta
  // of -150.
  fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  EXPECT_FLOAT_EQ(fill->rect().width, 50);
}

TEST_F(RectTransformTest, CornerAnchorPivotAndWorldCorners) {
  RectTransform* badge = RectTransform::Create("badge", panel);
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetPivot({1, 1});
  badge->SetSizeDelta({50, 40});
  badge->SetAnchoredPosition({-10, -10});
  panel->localPosition = {1000, 0, 0};
  panel->localScale = {2, 2, 1};
  glm::vec3 corners[4];
  // Corners run bottom left, top left, top right, bottom right. The panel's scale doubles both the
  // badge's offset and its size before the shift of 1000.
  badge->GetWorldCorners(corners);
  // The panel's top-right corner is (200, 150) locally; the badge hangs 10 in from it.
  ExpectNear(corners[0], {1000 + 2 * 140, 2 * 100, 0});
  ExpectNear(corners[1], {1000 + 2 * 140, 2 * 140, 0});
  ExpectNear(corners[2], {1000 + 2 * 190, 2 * 140, 0});
  ExpectNear(corners[3], {1000 + 2 * 190, 2 * 100, 0});

  // The badge keeps to the corner when the panel grows.
  panel->SetSizeDelta({600, 300});
  EXPECT_EQ(badge->anchoredPosition(), glm::vec2(-10, -10));
  // The right edge is now at 300, so the pivot sits at 300 - 10; the height is unchanged.
  ExpectNear(glm::vec2(badge->localPosition), {290, 140});
}

TEST_F(RectTransformTest, LocalPositionAndReparentingReadBackAsAnchoredPosition) {
  RectTransform* item = RectTransform::Create("item", panel);
  item->SetAnchors({0, 1}, {0, 1});  // the panel's top-left corner, (-200, 150)
  item->localPosition = {-150, 100, 0};
  // Local position less the anchor point: -150 + 200 and 100 - 150.
  EXPECT_EQ(item->anchoredPosition(), glm::vec2(50, -50));

  RectTransform* other = RectTransform::Create("other");
  other->SetSizeDelta({100, 100});
  other->localPosition = {500, 0, 0};
  item->SetParent(other, false);  // local placement kept: the same anchored position
  EXPECT_EQ(item->anchoredPosition(), glm::vec2(50, -50));
  // The new parent's top-left corner is (-50, 50), so the item's local position becomes (0, 0).
  ExpectNear(item->position(), {500 - 50 + 50, 50 - 50, 0});
  glm::vec3 world = item->position();
  item->SetParent(panel, true);  // world place kept
  ExpectNear(item->position(), world);
  ExpectNear(item->anchoredPosition(), glm::vec2(world) - glm::vec2(-200, 150));
}

TEST_F(RectTransformTest, ScreenPointToLocalPointUnderOverlayAndCameraCanvases) {
  GameObject* camObject = GameObject::Create("camera");
  camObject->transform().localPosition = {0, 0, -10};
  Camera* cam = camObject->AddComponent<Camera>();
  cam->orthographicSize = 5;

  Canvas* overlay = MakeCanvas("overlay");
  Canvas* camera = MakeCanvas("cameraCanvas");
  camera->renderMode = RenderMode::ScreenSpaceCamera;
  camera->worldCamera = cam;
  // The camera stands at z = -10, so this distance puts the canvas plane at z = 0.
  camera->planeDistance = 10;
  Canvas::ForceUpdateCanvases();

  for (auto [canvas, eventCamera] : {std::pair<Canvas*, Camera*>{overlay, nullptr}, {camera, cam}}) {
    // The box is centred at (400 + 100, 300 + 50) on screen, so its left edge is at 400 and its
    // bottom at 300.
    RectTransform* box = MakeRect("box", canvas->transform(), {100, 50}, {200, 100});
    glm::vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {500, 350}, eventCamera, local));
    ExpectNear(local, {0, 0});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, {550, 375}, eventCamera, local));
    ExpectNear(local, {50, 25});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box, {401, 301}, eventCamera));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box, {399, 301}, eventCamera));
  }
  // The camera canvas fills the camera's view 10 units ahead: 600 pixels span 10 units.
  glm::vec3 corners[4];
  camera->rectTransform()->GetWorldCorners(corners);
  ExpectNear(corners[0], {-20.0f / 3, -5, 0});
  ExpectNear(corners[2], {20.0f / 3, 5, 0});
}

TEST_F(RectTransformTest, CanvasScalerScalesWithTheScreen) {
  using Mode = CanvasScaler::ScreenMatchMode;
  struct Case {
    glm::vec2 screen;
    Mode mode;
    // Weighs the width ratio (0) against the height ratio (1). At 1600 x 600 these are 2 and 1,
    // and a half gives 2^0.5 * 1^0.5, not the mean 1.5. Expand takes the smaller ratio, Shrink the
    // larger.
    float match;
    float scale;
  } cases[] = {
      {{1600, 1200}, Mode::MatchWidthOrHeight, 0, 2},
      {{800, 1200}, Mode::MatchWidthOrHeight, 1, 2},
      {{800, 1200}, Mode::MatchWidthOrHeight, 0, 1},
      {{1600, 600}, Mode::MatchWidthOrHeight, 0.5f, 1.41421356f},
      {{1600, 600}, Mode::Expand, 0, 1},
      {{1600, 600}, Mode::Shrink, 0, 2},
  };
  Canvas* canvas = MakeCanvas("canvas");
  CanvasScaler* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {800, 600};
  for (const Case& c : cases) {
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvas->scaleFactor, c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    // The canvas measures itself in scaled units: 1600 x 600 at scale 2 is 800 x 300.
    ExpectNear(canvas->rectTransform()->rect().size(), c.screen / c.scale);
  }
  // The screen is still 1600 x 600 from the last case, but this mode takes the given factor as it
  // is.
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 1.5f;
  Canvas::ForceUpdateCanvases();
  EXPECT_FLOAT_EQ(canvas->scaleFactor, 1.5f);
}
