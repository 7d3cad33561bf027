// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "camera/camera_zoom.h"

#include <gtest/gtest.h>

#include "camera/camera_drag.h"
#include "camera/camera_scene.h"
#include "engine/anim/tweens.h"

using app::CameraDrag;
using app::CameraZoom;
using cameratest::CameraScene;
using platform::InputEventType;

namespace {

// Feeds pinches, wheel notches, held controls, slider moves and resets to the page camera's zoom
// and checks what the frames after them leave behind. These inputs change one shared target,
// CameraZoom::currentOrthographicSize; the camera's orthographicSize then eases towards it over
// several frames, and the slider follows the camera. A smaller size is closer, and both limits, 2
// and 5, are checked. The target and the zoom and drag flags are static, so they outlive a scene:
// each test calls Begin() before it sends input, and loops over cases put the state back by hand.
class CameraZoomTest : public CameraScene {};

TEST_F(CameraZoomTest, StartResetsTheSharedStateOfAnEarlierVisit) {
  // Set before Begin(), because the start takes both the target and the initial size from the
  // camera. 4.5 differs from the 5 the other tests start at, so a fixed default would not pass.
  pageCamera->orthographicSize = 4.5f;
  Begin();
  EXPECT_TRUE(CameraZoom::isRunning);
  EXPECT_FALSE(CameraZoom::zoomInPress || CameraZoom::zoomOutPress);
  EXPECT_FALSE(CameraZoom::isCameraZooming || CameraZoom::zoomStartedBefore);
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 4.5f);
  EXPECT_FLOAT_EQ(CameraZoom::initialOrthographicSize, 4.5f);
  EXPECT_FALSE(CameraDrag::isRunning || CameraDrag::touchBegan);
}

TEST_F(CameraZoomTest, SpreadingTwoFingersLowersTheTargetFromTheSecondFrameOn) {
  Begin();
  TwoFingers(InputEventType::FingerDown, 400, 300, 100);
  Frame();
  // The first pinch frame only takes the reference distance.
  EXPECT_TRUE(CameraZoom::isCameraZooming);
  EXPECT_TRUE(CameraZoom::zoomStartedBefore);
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 5);
  EXPECT_FLOAT_EQ(pageCamera->orthographicSize, 5);

  // Starts at 5 and then holds the size of the frame before, so each step proves that the camera
  // moved closer yet still lags behind the target.
  float shown = pageCamera->orthographicSize;
  for (int step = 1; step <= 4; ++step) {
    TwoFingers(InputEventType::FingerMove, 400, 300, 100 + 25.0f * step);
    Frame();
    // 0.01 per pixel of added distance.
    EXPECT_NEAR(CameraZoom::currentOrthographicSize, 5 - 0.25f * step, 1e-4f) << "step " << step;
    EXPECT_NEAR(slider->value(), pageCamera->orthographicSize, 1e-4f);  // the slider shows the camera
    EXPECT_LT(pageCamera->orthographicSize, shown);  // the camera eases after the target
    EXPECT_GT(pageCamera->orthographicSize, CameraZoom::currentOrthographicSize);
    shown = pageCamera->orthographicSize;
  }
  // The last distance was 200, so the target is 5 - 0.01 * 100 = 4; with the fingers still, the
  // camera has time to arrive.
  Frames(120);
  EXPECT_NEAR(pageCamera->orthographicSize, 4, 1e-3f);

  // Lifting one finger ends the pinch: one finger never zooms.
  Finger(InputEventType::FingerUp, 2, 500, 300);
  Frame();
  Frame();
  EXPECT_FALSE(CameraZoom::isCameraZooming);
  // The remaining finger goes from x 300 to 200. Measured against the lifted finger at 500, that
  // would be a distance of 300 and a target of 3, so a target still at 4 shows that the move was
  // ignored.
  Finger(InputEventType::FingerMove, 1, 200, 300);
  Frame();
  EXPECT_FALSE(CameraZoom::isCameraZooming);
  EXPECT_NEAR(CameraZoom::currentOrthographicSize, 4, 1e-4f);
}

TEST_F(CameraZoomTest, APinchPastTheLimitsIsClampedAndTheCameraEasesToTheLimit) {
  struct Case {
    float from, to;  // finger distances
    // Unclamped, the target would be 5 - 0.01 * 400 = 1 for the spread and 5 + 0.01 * 400 = 9 for
    // the squeeze.
    float limit;
  } cases[] = {{100, 500, 2}, {500, 100, 5}};
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    // Between the limits and away from the target, so the camera has a way to go in both cases,
    // and the bounds checked below would show an overshoot.
    pageCamera->orthographicSize = 3.5f;
    CameraZoom::currentOrthographicSize = 5;
    TwoFingers(InputEventType::FingerDown, 400, 300, c.from);
    Frame();
    TwoFingers(InputEventType::FingerMove, 400, 300, c.to);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, c.limit);
    EXPECT_FLOAT_EQ(slider->value(), pageCamera->orthographicSize);
    for (int i = 0; i < 200; ++i) {
      Frame();
      ASSERT_GE(pageCamera->orthographicSize, 2);
      ASSERT_LE(pageCamera->orthographicSize, 5);
    }
    EXPECT_NEAR(pageCamera->orthographicSize, c.limit, 1e-3f);
    // Both fingers must be up, with frames for the pinch to end, or the next case would not begin
    // with a reference distance of its own.
    TwoFingers(InputEventType::FingerUp, 400, 300, c.to);
    Frames(2);
  }
}

TEST_F(CameraZoomTest, HeldControlsStepTheTargetByFiveUnitsASecond) {
  struct Case {
    const char* name;
    bool in, out;
    // A frame is 1/60 s, so 12 frames at 5 units a second move the target by 12 * 5 / 60 = 1.
    float after12;  // target after 12 frames from 3.5
    float limit;
  } cases[] = {
      {"zoom-out", false, true, 4.5f, 5},
      {"zoom-in", true, false, 2.5f, 2},
      {"both: zoom-in only", true, true, 2.5f, 2},
  };
  Begin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This flag, the two zoom flags and the drag flag below start opposite to what a press should
    // make of them; otherwise the values left by the case before could pass the checks.
    screen->mouseInImageArea = true;
    CameraZoom::isCameraZooming = CameraZoom::zoomStartedBefore = false;
    CameraZoom::currentOrthographicSize = 3.5f;
    CameraDrag::isRunning = true;
    if (c.in) zoom->OnZoomInPress();
    if (c.out) zoom->OnZoomOutPress();
    EXPECT_FALSE(CameraDrag::isRunning);
    Frames(12);
    EXPECT_NEAR(CameraZoom::currentOrthographicSize, c.after12, 1e-4f);
    // Zooming in marks a zoom and stops the drag until the pointer is over the page again.
    EXPECT_EQ(CameraZoom::isCameraZooming, c.in);
    EXPECT_EQ(CameraZoom::zoomStartedBefore, c.in);
    EXPECT_EQ(screen->mouseInImageArea, !c.in);
    // 300 frames of holding would add up to 25 units, far beyond either limit, yet the camera has
    // to stay within 2 and 5 throughout.
    for (int i = 0; i < 300; ++i) {
      Frame();
      ASSERT_GE(pageCamera->orthographicSize, 2);
      ASSERT_LE(pageCamera->orthographicSize, 5);
    }
    EXPECT_NEAR(pageCamera->orthographicSize, c.limit, 0.02f);
    if (c.in) zoom->OnZoomInPressRelease();
    if (c.out) zoom->OnZoomOutPressRelease();
    EXPECT_TRUE(CameraDrag::isRunning);
    // Read while the step of the last held frame is still in the target, which is why it differs
    // from the limit. One frame without a held control brings it back to exactly the limit.
    const float released = CameraZoom::currentOrthographicSize;
    Frame();
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, c.limit);  // clamped, no longer stepping
    EXPECT_NE(released, c.limit);
  }
}

TEST_F(CameraZoomTest, ZoomInMakesItsValueTheTarget) {
  Begin();
  // No frame runs between the call and the checks: the target and the flags change inside ZoomIn
  // itself, not in a later update.
  zoom->ZoomIn(3.25f);
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 3.25f);
  EXPECT_TRUE(CameraZoom::isCameraZooming && CameraZoom::zoomStartedBefore);
  EXPECT_FALSE(screen->mouseInImageArea);
}

TEST_F(CameraZoomTest, AnotherToolFreezesTheHeldControlsAndResetWaitsForTheZoomTool) {
  Begin();
  ZoomTo(3);
  ASSERT_FLOAT_EQ(pageCamera->orthographicSize, 3);
  zoom->speed = 5;

  screen->tool = app::PaintTool::Bucket;
  // The reset sets the target at once whatever the tool, but the camera does not follow it until
  // the Zoom tool is chosen.
  CameraZoom::ResetZoom();
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 5);
  zoom->OnZoomOutPress();
  // Stepping would add 30 * 5 / 60 = 2.5 to the target in this time. Neither the target nor the
  // camera may move while Bucket is the tool.
  Frames(30);
  EXPECT_FLOAT_EQ(pageCamera->orthographicSize, 3);
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 5);
  zoom->OnZoomOutPressRelease();

  screen->tool = app::PaintTool::Zoom;
  // Nothing is reset again here: the target of 5 has waited, and choosing the tool is enough to
  // let the camera ease to it.
  Frames(120);
  EXPECT_NEAR(pageCamera->orthographicSize, 5, 1e-3f);
}

TEST_F(CameraZoomTest, APinchZoomsWithAnyToolAboutTheFingers) {
  Begin();
  for (app::PaintTool tool : {app::PaintTool::Bucket, app::PaintTool::PaintBrush, app::PaintTool::Eraser}) {
    SCOPED_TRACE(static_cast<int>(tool));
    screen->tool = tool;
    // The case before left the camera closer and shifted, so size, target and position all go back
    // before the reference point is taken.
    pageCamera->orthographicSize = 5;
    CameraZoom::currentOrthographicSize = 5;
    pageCamera->transform().SetPosition({0, 0, -10});
    const glm::vec2 middle{300, 250};
    // The world point between the fingers before the zoom. Changing the size alone would slide it
    // away, so finding it there afterwards proves that the camera's position was corrected too.
    const glm::vec3 under = pageCamera->ScreenToWorldPoint({middle, 0});
    TwoFingers(InputEventType::FingerDown, middle.x, middle.y, 100);
    Frame();
    TwoFingers(InputEventType::FingerMove, middle.x, middle.y, 200);
    Frames(120);
    EXPECT_NEAR(pageCamera->orthographicSize, 4, 1e-3f);
    const glm::vec3 now = pageCamera->ScreenToWorldPoint({middle, 0});
    EXPECT_NEAR(now.x, under.x, 1e-3f);
    EXPECT_NEAR(now.y, under.y, 1e-3f);
    TwoFingers(InputEventType::FingerUp, middle.x, middle.y, 200);
    Frames(2);
  }
}

TEST_F(CameraZoomTest, TheWheelZoomsAboutThePointerWithAnyTool) {
  Begin();
  for (app::PaintTool tool : {app::PaintTool::Zoom, app::PaintTool::PaintBrush}) {
    SCOPED_TRACE(static_cast<int>(tool));
    screen->tool = tool;
    pageCamera->orthographicSize = 5;
    CameraZoom::currentOrthographicSize = 5;
    pageCamera->transform().SetPosition({0, 0, -10});
    const glm::vec2 pointer{600, 400};
    const glm::vec3 under = pageCamera->ScreenToWorldPoint({pointer, 0});
    // The wheel event below is given no position, so this move is what puts the pointer at (600,
    // 400).
    Mouse(InputEventType::MouseMove, pointer.x, pointer.y);
    platform::InputEvent wheel;
    wheel.type = InputEventType::MouseWheel;
    wheel.wheel = 2;  // two notches up: closer
    input.Queue(wheel);
    Frames(120);
    // Each notch multiplies the size by 0.85, unlike the pinch, which subtracts: two notches give
    // 5 * 0.7225 = 3.6125.
    EXPECT_NEAR(pageCamera->orthographicSize, 5 * 0.85f * 0.85f, 1e-3f);
    // The page point under the pointer has not moved on screen.
    const glm::vec3 now = pageCamera->ScreenToWorldPoint({pointer, 0});
    EXPECT_NEAR(now.x, under.x, 1e-3f);
    EXPECT_NEAR(now.y, under.y, 1e-3f);
    EXPECT_FLOAT_EQ(slider->value(), pageCamera->orthographicSize);
  }
  // Reset, with the pointer away from the page: the page eases home as it zooms back out.
  screen->tool = app::PaintTool::Zoom;
  screen->mouseInImageArea = false;
  // Makes sure the zoom about the pointer left an offset; without one, the return to 0 below would
  // prove nothing.
  ASSERT_GT(pagePosition().x, 0.5f);
  CameraZoom::ResetZoom();
  Frames(120);
  EXPECT_NEAR(pageCamera->orthographicSize, 5, 1e-3f);
  EXPECT_NEAR(pagePosition().x, 0, 1e-3f);
  EXPECT_NEAR(pagePosition().y, 0, 1e-3f);
}

TEST_F(CameraZoomTest, TheSliderShowsTheCameraAfterWheelKeysAndResetAndMovingItZooms) {
  Begin();
  EXPECT_FLOAT_EQ(slider->value(), 5);  // from the first frame
  // Compares exactly, without a tolerance, so a slider that lags the camera by even one frame
  // fails.
  auto shown = [&] { return slider->value() == pageCamera->orthographicSize; };

  Mouse(InputEventType::MouseMove, 400, 300);
  platform::InputEvent wheel;
  wheel.type = InputEventType::MouseWheel;
  wheel.wheel = 3;
  input.Queue(wheel);
  for (int i = 0; i < 60; ++i) {
    Frame();
    ASSERT_TRUE(shown()) << "wheel, frame " << i;
  }
  zoom->OnZoomInPress();
  for (int i = 0; i < 30; ++i) {
    Frame();
    ASSERT_TRUE(shown()) << "zoom-in key, frame " << i;
  }
  zoom->OnZoomInPressRelease();
  CameraZoom::ResetZoom();
  for (int i = 0; i < 120; ++i) {
    Frame();
    ASSERT_TRUE(shown()) << "reset, frame " << i;
  }
  EXPECT_NEAR(slider->value(), 5, 1e-3f);

  // Moving the slider sets the target; the slider stays where it was put while the camera
  // follows.
  slider->SetValue(3);
  Frame();
  EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 3);
  EXPECT_FLOAT_EQ(slider->value(), 3);
  // The camera has only started on its way, so slider and camera differ for now; writing the
  // camera's size back to the slider here would undo the user's move.
  EXPECT_LT(pageCamera->orthographicSize, 5);
  Frames(120);
  EXPECT_NEAR(pageCamera->orthographicSize, 3, 1e-3f);
  EXPECT_TRUE(shown());
}

TEST_F(CameraZoomTest, SliderPanelSlidesInAndOut) {
  // The x of 10 is there to show that the slide changes y alone.
  sliderPanel->SetAnchoredPosition({10, 0});
  Begin();
  zoom->close_open_sliderzoom(true);
  Frames(15);
  // Not there yet after 15 frames, so the panel slides rather than jumps.
  EXPECT_GT(sliderPanel->anchoredPosition().y, -170);
  Frames(20);
  EXPECT_FLOAT_EQ(sliderPanel->anchoredPosition().y, -170);
  EXPECT_FLOAT_EQ(sliderPanel->anchoredPosition().x, 10);
  zoom->close_open_sliderzoom(false);
  // 31 frames are just over half a second, by which time the panel must be back at 0 and the tween
  // finished.
  Frames(31);
  EXPECT_FLOAT_EQ(sliderPanel->anchoredPosition().y, 0);
  EXPECT_FALSE(engine::tween::IsTweening(*sliderPanel));
}

}  // namespace
