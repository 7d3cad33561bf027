// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "camera/camera_drag.h"

#include <algorithm>
#include <cmath>

#include "camera/camera_zoom.h"
#include "colouring/colouring_context.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace app {

bool CameraDrag::Active() const {
  const ColouringContext* screen = ContextOr(context);
  return screen && screen->Tool().onPage == PageAction::Camera && screen->mouseInImageArea;
}

void CameraDrag::Start() {
  isRunning = touchBegan = false;
  rightClickBegan = false;
  maxSpeed = speed;
  if (targetCamera) initialOrthographicSize = targetCamera->orthographicSize;
}

void CameraDrag::Update() {
  if (!Active()) return;
  // The app takes mouse and touch alike, chosen frame by frame: while fingers are down, or the
  // pointer still stands where the last finger left it, the one-finger touch handling runs
  // (it stays out of a pinch's way); otherwise the primary and secondary mouse buttons drag.
  const bool touchInput = engine::Input::touchCount() > 0 || engine::Input::mouseFromTouch();
  // A finger drag left anchored by a pinch ends when the mouse takes over, so that a mouse
  // that merely hovers does not pan the page.
  if (touchInput_ && !touchInput) touchBegan = rightClickBegan = false;
  touchInput_ = touchInput;

  // The first finger drives mouse button 0, so its touch counts as a primary press.
  if (engine::Input::GetMouseButtonDown(0) || (!touchInput && engine::Input::GetMouseButtonDown(1))) BeginCameraDrag();
  if (!isRunning) return;
  if (touchInput) {
    OnSceeenTouch();
    return;
  }
  if (engine::Input::GetMouseButtonUp(0) || engine::Input::GetMouseButtonUp(1)) {
    if (rightClickBegan) {
      isRunning = false;
      TouchRelease();
    } else if (touchBegan) {
      TouchRelease();
    }
  }
  if (touchBegan || rightClickBegan) TouchMoved(engine::Input::mousePosition());
}

void CameraDrag::BeginCameraDrag() {
  isRunning = true;
  rightClickBegan = true;
  TouchBegan(engine::Input::mousePosition());
}

void CameraDrag::OnSceeenTouch() {
  if (engine::Input::touchCount() != 1 || CameraZoom::isCameraZooming) return;
  touch = engine::Input::GetTouch(0);
  const glm::vec3 at{touch.position, 0.0f};
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      TouchBegan(at);
      break;
    case engine::TouchPhase::Moved:
      // The first move after a zoom re-anchors the drag instead of jumping.
      if (CameraZoom::zoomStartedBefore) {
        CameraZoom::zoomStartedBefore = false;
        TouchBegan(at);
      } else {
        TouchMoved(at);
      }
      break;
    case engine::TouchPhase::Ended:
      if (!CameraZoom::zoomStartedBefore && touchBegan) TouchRelease();
      break;
    case engine::TouchPhase::Stationary:
    case engine::TouchPhase::Canceled:
      break;
  }
}

// A screen point as a point on the page: the main camera's world point, scaled by how far the
// page camera is zoomed relative to it.
glm::vec3 CameraDrag::PagePoint(const glm::vec3& screen) const {
  engine::Camera* main = engine::Camera::main();
  if (!main) main = targetCamera.get();
  if (!main) return screen;
  const glm::vec3 world = main->ScreenToWorldPoint(screen);
  if (!targetCamera || main->orthographicSize == 0.0f) return world;
  return world * (targetCamera->orthographicSize / main->orthographicSize);
}

void CameraDrag::TouchBegan(const glm::vec3& screen) {
  touchBegan = true;
  speed = maxSpeed;
  if (targetCamera) targetCameraPosition = targetCamera->transform().position();
  const glm::vec3 p = PagePoint(screen);
  currentTouchPosition = previousTouchPosition = firstTouchPosition = p;
  offset = p - targetCameraPosition;
}

void CameraDrag::TouchMoved(const glm::vec3& screen) {
  previousTouchPosition = currentTouchPosition;
  currentTouchPosition = PagePoint(screen);
}

void CameraDrag::TouchRelease() {
  currentTouchPosition.x += (currentTouchPosition.x - previousTouchPosition.x) * releaseFactor;
  currentTouchPosition.y += (currentTouchPosition.y - previousTouchPosition.y) * releaseFactor;
  speed = maxSpeed * 0.5f;
  touchBegan = false;
  rightClickBegan = false;
}

void CameraDrag::LateUpdate() {
  if (!Active() || !targetCamera) return;
  difference = initialOrthographicSize - CameraZoom::currentOrthographicSize;
  const float d = std::abs(difference);
  const float a = targetCamera->aspect();
  xClamp = {-d * a, d * a};
  yClamp = {-d, d};
  LerpToTouchPosition();
}

void CameraDrag::FollowZoom(const glm::vec3& from) {
  if (!targetCamera) return;
  // The limits of the zoom the camera has now, so that a zoom back out eases the page home.
  const float d = std::abs(initialOrthographicSize - targetCamera->orthographicSize);
  const float a = targetCamera->aspect();
  engine::Transform& cam = targetCamera->transform();
  glm::vec3 p = cam.position();
  p.x = std::clamp(p.x, -d * a, d * a);
  p.y = std::clamp(p.y, -d, d);
  cam.SetPosition(p);
  targetCameraPosition = p;
  // The place the drag eases toward moves with the camera.
  offset.x -= p.x - from.x;
  offset.y -= p.y - from.y;
}

void CameraDrag::LerpToTouchPosition() {
  engine::Transform& cam = targetCamera->transform();
  targetCameraPosition = cam.position();
  xDistance = currentTouchPosition.x - firstTouchPosition.x;
  yDistance = currentTouchPosition.y - firstTouchPosition.y;
  xMirrorPosition = firstTouchPosition.x - (xDistance + offset.x);
  yMirrorPosition = firstTouchPosition.y - (yDistance + offset.y);

  const float t = std::clamp(speed * engine::Time::smoothDeltaTime, 0.0f, 1.0f);
  float x = targetCameraPosition.x + (xMirrorPosition - targetCameraPosition.x) * t;
  float y = targetCameraPosition.y + (yMirrorPosition - targetCameraPosition.y) * t;
  x = std::clamp(x, xClamp.x, xClamp.y);
  y = std::clamp(y, yClamp.x, yClamp.y);

  // At a limit the anchor follows the pointer, so pushing on builds up no lag and a reversed
  // drag moves the camera at once.
  if (x == xClamp.x || x == xClamp.y) {
    firstTouchPosition.x = currentTouchPosition.x;
    offset.x = currentTouchPosition.x - x;
  }
  if (y == yClamp.x || y == yClamp.y) {
    firstTouchPosition.y = currentTouchPosition.y;
    offset.y = currentTouchPosition.y - y;
  }
  // The camera eases on after the finger stops or lifts: the loop runs until it is there.
  if (std::abs(x - cam.position().x) > 1e-4f || std::abs(y - cam.position().y) > 1e-4f)
    engine::Engine::Current().RequestFrame();
  targetCameraPosition = {x, y, targetCameraPosition.z};
  cam.SetPosition(targetCameraPosition);
}

}  // namespace app
