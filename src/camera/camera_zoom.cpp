#include "camera/camera_zoom.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "camera/camera_drag.h"
#include "colouring/game_manager.h"
#include "engine/anim/tweens.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace app {

namespace {
// The held controls change the target at this rate, times factor, per second.
constexpr float kHeldStepRate = 500.0f;
}  // namespace

bool CameraZoom::ZoomToolActive() {
  GameManager* screen = GameManager::instance.get();
  return screen && screen->tool == PaintTool::Zoom;
}

void CameraZoom::Start() {
  isRunning = true;
  zoomInPress = zoomOutPress = false;
  zoomStartedBefore = isCameraZooming = false;
  if (targetCamera) currentOrthographicSize = initialOrthographicSize = targetCamera->orthographicSize;
}

void CameraZoom::Update() {
  if (!isRunning || !ZoomToolActive()) return;
  if (engine::Input::touchCount() < 2) {
    twoTouchesOrMoreDetected = false;
    isCameraZooming = false;
    return;
  }
  MarkZooming();
  firstTouchPosition = engine::Input::GetTouch(0).position;
  secondTouchPosition = engine::Input::GetTouch(1).position;
  currentDistance = glm::distance(firstTouchPosition, secondTouchPosition);
  // The first frame of a pinch only takes the reference distance.
  if (!twoTouchesOrMoreDetected) {
    initialDistance = currentDistance;
    twoTouchesOrMoreDetected = true;
  }
  offset = initialDistance - currentDistance;
  if (offset != 0.0f) {
    currentOrthographicSize += offset * factor;
    initialDistance = currentDistance;
  }
  if (ZoomSlider) ZoomSlider->SetValue(currentOrthographicSize);
}

void CameraZoom::LateUpdate() {
  if (!ZoomToolActive()) return;
  currentOrthographicSize = std::clamp(currentOrthographicSize, cameraScope.x, cameraScope.y);
  if (targetCamera) {
    const float t = std::clamp(speed * engine::Time::smoothDeltaTime, 0.0f, 1.0f);
    float& size = targetCamera->orthographicSize;
    size += (currentOrthographicSize - size) * t;
  }
  if (zoomInPress)
    ZoomInStep(kHeldStepRate);
  else if (zoomOutPress)
    ZoomOut(kHeldStepRate);
}

void CameraZoom::ResetZoom() { currentOrthographicSize = initialOrthographicSize; }

void CameraZoom::OnZoomInPress() {
  zoomInPress = true;
  CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomInPressRelease() {
  zoomInPress = false;
  CameraDrag::isRunning = true;
}

void CameraZoom::OnZoomOutPress() {
  zoomOutPress = true;
  CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomOutPressRelease() {
  zoomOutPress = false;
  CameraDrag::isRunning = true;
}

void CameraZoom::MarkZooming() {
  isCameraZooming = true;
  zoomStartedBefore = true;
}

void CameraZoom::ZoomIn(float value) {
  MarkZooming();
  if (GameManager* screen = GameManager::instance.get()) screen->mouseInImageArea = false;
  currentOrthographicSize = value;
}

void CameraZoom::ZoomOut(float value) { currentOrthographicSize += factor * value * engine::Time::deltaTime; }

void CameraZoom::ZoomInStep(float value) { ZoomIn(currentOrthographicSize - factor * value * engine::Time::deltaTime); }

void CameraZoom::close_open_sliderzoom(bool open) {
  if (!ZoomSlider) return;
  auto* panel = dynamic_cast<engine::RectTransform*>(ZoomSlider->transform().parent());
  if (!panel) return;
  if (open)
    engine::tween::SlideAnchoredY(*panel, -170.0f, 0.5f, engine::tween::Ease::InOutBounce);
  else
    engine::tween::SlideAnchoredY(*panel, 0.0f, 0.5f, engine::tween::Ease::Default);
}

}  // namespace app
