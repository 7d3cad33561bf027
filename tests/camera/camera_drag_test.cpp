// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "camera/camera_drag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "camera/camera_scene.h"
#include "camera/camera_zoom.h"

using app::CameraDrag;
using app::CameraZoom;
using cameratest::CameraScene;
using platform::InputEventType;

namespace {

class CameraDragTest : public CameraScene {
 protected:
  static constexpr float kAspect = 800.0f / 600.0f;

  void ExpectAt(float x, float y, float eps = 1e-4f) {
    EXPECT_NEAR(pagePosition().x, x, eps);
    EXPECT_NEAR(pagePosition().y, y, eps);
    EXPECT_FLOAT_EQ(pagePosition().z, -10);
  }
};

// The range either side of the origin is the distance between the start size 5 and the target, so
// 3 and 7 both allow 2 units vertically and 2.67 across.
TEST_F(CameraDragTest, LimitsGrowWithTheZoomEitherWay) {
  struct Case {
    const char* name;
    float target;    // the zoom's target size; the camera started at 5
    glm::vec2 from;  // where the camera is put
    bool overPage;
    glm::vec2 to;  // where one late update leaves it
  } cases[] = {
      {"no zoom: held at rest", 5, {10, 10}, true, {0, 0}},
      {"zoomed in by 2", 3, {10, 10}, true, {2 * kAspect, 2}},
      {"zoomed out by 2: same range", 7, {-10, -10}, true, {-2 * kAspect, -2}},
      {"pointer off the page: frozen", 3, {10, 10}, false, {10, 10}},
  };
  // Lets the target 7 stand, which the usual upper limit of 5 would pull back.
  zoom->cameraScope = {1, 9};
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen->mouseInImageArea = c.overPage;
    // The limits follow the target, not the size shown, so one frame is enough while the camera
    // still eases.
    CameraZoom::currentOrthographicSize = c.target;
    pageCamera->transform().SetPosition({c.from, -10});
    Frame();
    ExpectAt(c.to.x, c.to.y);
    EXPECT_FLOAT_EQ(drag->xClamp.y, c.overPage ? std::abs(5 - c.target) * kAspect : drag->xClamp.y);
  }
}

TEST_F(CameraDragTest, ReleaseCarriesTheViewOnByFiveLastMovesAtHalfSpeed) {
  enum class By { Primary, Secondary, Finger };
  struct Case {
    const char* name;
    By by;
    float move;  // pixels to the right before the release
    bool runningAfter;
  } cases[] = {
      {"primary button", By::Primary, 12, false},   {"secondary button", By::Secondary, 12, false},
      {"one finger", By::Finger, 12, true},         {"primary button, no move", By::Primary, 0, false},
      {"one finger, no move", By::Finger, 0, true},
  };
  Begin();
  ZoomTo(3);  // the page point moves 0.6 of the main camera's units
  const float scale = 0.6f * kUnitsPerPixel;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pageCamera->transform().SetPosition({0, 0, -10});
    const int button = c.by == By::Secondary ? 1 : 0;
    auto press = [&](InputEventType mouse, InputEventType finger, float x) {
      if (c.by == By::Finger)
        Finger(finger, 7, x, 300);
      else
        Mouse(mouse, x, 300, button);
      Frame();
    };
    press(InputEventType::MouseDown, InputEventType::FingerDown, 400);
    EXPECT_TRUE(CameraDrag::isRunning && CameraDrag::touchBegan);
    if (c.move != 0) press(InputEventType::MouseMove, InputEventType::FingerMove, 400 + c.move);
    // The release frame covers 5/60, one twelfth, of the distance left from here.
    const float before = pagePosition().x;
    // For 12 pixels a move is 12 x 0.6 / 60 = 0.12 units, so the camera comes to rest at -0.72,
    // inside the 2.67 allowed at size 3.
    const float carried = -c.move * scale * 6;  // the move and five more
    press(InputEventType::MouseUp, InputEventType::FingerUp, 400 + c.move);
    EXPECT_FALSE(CameraDrag::touchBegan);
    EXPECT_EQ(CameraDrag::isRunning, c.runningAfter);
    // Half the easing rate of 10.
    EXPECT_NEAR(pagePosition().x, before + (carried - before) * 5 * kFrame, 1e-4f);
    Frames(240);
    ExpectAt(carried, 0, 1e-3f);
    // With nothing pressed the mouse only hovers.
    Mouse(InputEventType::MouseMove, 600, 100);
    Frames(30);
    ExpectAt(carried, 0, 1e-3f);
  }
}

TEST_F(CameraDragTest, ADragPushedPastALimitStopsThereAndTheReverseMovesAtOnce) {
  drag->speed = 1000;  // the camera follows the pointer at once
  Begin();
  ZoomTo(3);
  const float limit = 2 * kAspect;
  Mouse(InputEventType::MouseDown, 400, 300);
  Frame();
  Mouse(InputEventType::MouseMove, 340, 300);  // 1 unit of the main camera, 0.6 on the page
  Frame();
  ExpectAt(0.6f, 0);
  Mouse(InputEventType::MouseMove, 100, 300);
  Frame();
  ExpectAt(limit, 0);
  Mouse(InputEventType::MouseMove, 0, 300);
  Frame();
  ExpectAt(limit, 0);
  // The goal itself is held at the limit. By pointer travel alone it would be 4 units out at x = 0
  // and 3.7 here, still past 2.67, and the page would not answer the way back.
  Mouse(InputEventType::MouseMove, 30, 300);
  Frame();
  ExpectAt(limit - 30 * 0.6f * kUnitsPerPixel, 0);
  Mouse(InputEventType::MouseUp, 30, 300);
  Frame();
}

// Target 4 leaves 1.33 units of room across, so a page that stays put shows the pinch was not
// taken as a drag.
TEST_F(CameraDragTest, APinchLeavesTheDragAloneAndTheNextFingerMoveReanchors) {
  Begin();
  TwoFingers(InputEventType::FingerDown, 400, 300, 100);
  Frame();
  TwoFingers(InputEventType::FingerMove, 400, 300, 200);  // finger 1 moves 50 px to the left
  Frame();
  ASSERT_NEAR(CameraZoom::currentOrthographicSize, 4, 1e-4f);
  ExpectAt(0, 0);

  // The remaining finger has travelled during the pinch, so dragging on from its old anchor would
  // make the page jump.
  Finger(InputEventType::FingerUp, 2, 500, 300);
  Frames(2);
  Finger(InputEventType::FingerMove, 1, 250, 300);
  Frame();
  ExpectAt(0, 0);  // anchored again where the finger is, no jump
  EXPECT_FALSE(CameraZoom::zoomStartedBefore);
  Finger(InputEventType::FingerMove, 1, 200, 300);
  Frame();
  EXPECT_GT(pagePosition().x, 0);  // the page follows the finger to the left
  Finger(InputEventType::FingerUp, 1, 200, 300);
  Frame();
}

TEST_F(CameraDragTest, AfterAPinchEndsTheCameraStaysPutForFingersAndMouse) {
  Begin();
  TwoFingers(InputEventType::FingerDown, 400, 300, 100);
  Frame();
  for (float d : {150.0f, 200.0f}) {
    TwoFingers(InputEventType::FingerMove, 400, 300, d);
    Frame();
  }
  TwoFingers(InputEventType::FingerUp, 400, 300, 200);
  Frames(30);
  ExpectAt(0, 0);
  Mouse(InputEventType::MouseMove, 700, 500);
  Frames(30);
  ExpectAt(0, 0);
}

}  // namespace
