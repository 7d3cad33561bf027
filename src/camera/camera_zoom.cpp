// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "camera/camera_zoom.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "camera/camera_drag.h"
#include "colouring/colouring_context.h"
#include "engine/anim/tweens.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "colouring/painter.h"

namespace app {

namespace {
// The held controls change the target at this rate, times factor, per second.
constexpr float kHeldStepRate = 500.0f;
}  // namespace

// Without a screen to ask, this is false, which leaves the slider and the held controls without
// effect.
bool CameraZoom::ZoomToolActive() const {
  const ColouringContext* screen = ContextOr(context);
  return screen && screen->Tool().onPage == PageAction::Camera;
}

// The zoom flags are static and outlive a scene, so each start clears what an earlier screen left
// set.
void CameraZoom::Start() {
  isRunning = true;
  zoomInPress = zoomOutPress = false;
  zoomStartedBefore = isCameraZooming = false;
  returningHome_ = false;
  if (targetCamera) {
    currentOrthographicSize = initialOrthographicSize = targetCamera->orthographicSize;
    home_ = targetCamera->transform().position();
    if (ColouringContext* screen = ContextOr(context)) screen->zoomOneSize = initialOrthographicSize;
  }
  if (ZoomSlider) {
    // The listener tests its reference on every call, so a slider move with no live zoom component
    // behind it does nothing.
    engine::Ref<CameraZoom> self = this;
    ZoomSlider->onValueChanged.AddListener([self](float v) {
      if (self) self->OnSliderMoved(v);
    });
    ShowOnSlider();
  }
}

void CameraZoom::Update() {
  if (isRunning && targetCamera) {
    const float notches = engine::Input::mouseScrollDelta().y;
    const glm::vec2 at(engine::Input::mousePosition());
    if (notches != 0.0f && engine::Input::touchCount() == 0 && OverThePage(at)) WheelZoom(notches, at);
  }
  // A pinch zooms with any tool (the page takes no paint from two fingers).
  if (!isRunning) return;
  // With fewer than two fingers the pinch ends, but zoomStartedBefore stays set: CameraDrag clears
  // it on its next one-finger move, where it re-anchors instead of jumping.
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
  // Spreading the fingers gives a negative offset and so a smaller size, which magnifies. From 200
  // to 260 pixels apart the offset is -60, and with factor 0.01 the target drops by 0.6. The first
  // frame of a pinch gives 0 and changes nothing.
  offset = initialDistance - currentDistance;
  if (offset != 0.0f) {
    currentOrthographicSize = std::clamp(currentOrthographicSize + offset * factor, cameraScope.x, cameraScope.y);
    // The reference moves on with every step, so a frame applies only the change since the last
    // one.
    initialDistance = currentDistance;
    if (targetCamera) {
      anchor_ = targetCamera->ScreenToWorldPoint(glm::vec3((firstTouchPosition + secondTouchPosition) * 0.5f, 0.0f));
      anchored_ = true;
      wheelEasing_ = true;
    }
  }
  sliderDriving_ = false;
}

void CameraZoom::OnSliderMoved(float value) {
  if (!ZoomToolActive()) return;
  currentOrthographicSize = std::clamp(value, cameraScope.x, cameraScope.y);
  // A slider zoom has no point to hold, so the camera keeps its centre.
  anchored_ = false;
  // Until the target is reached, ShowOnSlider must not pull the handle back to the size still
  // being eased.
  sliderDriving_ = true;
}

void CameraZoom::WheelZoom(float notches, glm::vec2 screenPoint) {
  if (!targetCamera) return;
  // Each notch magnifies by the same factor, so zooming feels even at every size.
  constexpr float kPerNotch = 0.85f;
  // Held steps can leave the target outside the limits until Ease next clamps it, so the notches
  // are counted from a clamped size. One notch in from 5 gives 5 * 0.85 = 4.25.
  const float from = std::clamp(currentOrthographicSize, cameraScope.x, cameraScope.y);
  currentOrthographicSize = std::clamp(from * std::pow(kPerNotch, notches), cameraScope.x, cameraScope.y);
  anchor_ = targetCamera->ScreenToWorldPoint(glm::vec3(screenPoint, 0.0f));
  anchored_ = true;
  wheelEasing_ = true;
  sliderDriving_ = false;
  zoomStartedBefore = true;
}

bool CameraZoom::OverThePage(glm::vec2 screenPoint) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return true;
  engine::PointerEventData probe;
  probe.position = screenPoint;
  static std::vector<engine::RaycastResult> hits;
  events->RaycastAll(probe, hits);
  // Only the first hit decides: a control in front of the page blocks the wheel, while no hit at
  // all counts as the paper.
  return hits.empty() || hits.front().gameObject->GetComponent<Painter>() != nullptr;
}

void CameraZoom::LateUpdate() {
  const bool zoomTool = ZoomToolActive();
  // Easing comes before the held steps, so a step taken now is clamped and followed on the next
  // frame that eases. With both controls held, zooming in wins.
  if (zoomTool || wheelEasing_) Ease();
  if (zoomTool) {
    if (zoomInPress)
      ZoomInStep(kHeldStepRate);
    else if (zoomOutPress)
      ZoomOut(kHeldStepRate);
  }
  ShowOnSlider();
}

void CameraZoom::Ease() {
  currentOrthographicSize = std::clamp(currentOrthographicSize, cameraScope.x, cameraScope.y);
  if (!targetCamera) return;
  // The cap at 1 lets a long frame land on the target instead of overshooting it. At speed 5 and
  // 0.02 s, t is 0.1, so a size of 5 heading for 4 becomes 4.9.
  const float t = std::clamp(speed * engine::Time::smoothDeltaTime, 0.0f, 1.0f);
  float& size = targetCamera->orthographicSize;
  const float before = size;
  size += (currentOrthographicSize - size) * t;
  // Easing by a fraction only creeps closer, so the last 0.0001 is closed at once; frames are then
  // no longer requested and the zoom's flags can be cleared.
  const bool reached = std::abs(currentOrthographicSize - size) < 1e-4f;
  if (reached)
    size = currentOrthographicSize;
  else
    engine::Engine::Current().RequestFrame();  // the zoom eases on by itself
  engine::Transform& cam = targetCamera->transform();
  if (returningHome_) {
    // A reset brings the page back where it started along with its size.
    anchored_ = false;
    const glm::vec3 p = cam.position();
    // Place and size use the same t, so they arrive together.
    cam.SetPosition(reached ? home_ : p + (home_ - p) * t);
    if (auto* drag = targetCamera->GetComponent<CameraDrag>()) drag->FollowZoom(p);
    if (reached) returningHome_ = false;
  } else if (before > 0.0f && size != before) {
    const glm::vec3 p = cam.position();
    // The anchor keeps its place on screen: the camera moves toward it as it magnifies.
    if (anchored_) {
      // With the anchor at x = 2, the camera at 0 and the size going from 5 to 4.5, k is 0.9 and
      // the camera moves to 2 - 2 * 0.9 = 0.2.
      const float k = size / before;
      cam.SetPosition({anchor_.x + (p.x - anchor_.x) * k, anchor_.y + (p.y - anchor_.y) * k, p.z});
    }
    // Back out toward the starting size the room to pan shrinks: the page eases home with it.
    const bool narrowing = size > before && size <= initialOrthographicSize + 1e-4f;
    // FollowZoom needs the position from before the move, to shift the drag's offset by the same
    // amount; otherwise the drag would ease the camera back.
    if (anchored_ || narrowing)
      if (auto* drag = targetCamera->GetComponent<CameraDrag>()) drag->FollowZoom(p);
  }
  if (reached) anchored_ = wheelEasing_ = sliderDriving_ = false;
}

// The slider shows the camera's own zoom, except while it drives the target itself.
void CameraZoom::ShowOnSlider() {
  if (!ZoomSlider || !targetCamera || sliderDriving_) return;
  // A notifying set would call OnSliderMoved and make the half-eased size the new target.
  ZoomSlider->SetValueWithoutNotify(targetCamera->orthographicSize);
}

// This only sets shared state; Ease does the moving on the frames it runs.
void CameraZoom::ResetZoom() {
  currentOrthographicSize = initialOrthographicSize;
  returningHome_ = true;
}

void CameraZoom::SnapHome() {
  currentOrthographicSize = initialOrthographicSize;
  anchored_ = wheelEasing_ = sliderDriving_ = returningHome_ = false;
  if (!targetCamera) return;
  engine::Transform& cam = targetCamera->transform();
  const glm::vec3 from = cam.position();
  // The size must be restored before FollowZoom, which works out the pan limits from it; at the
  // starting size they are zero.
  targetCamera->orthographicSize = initialOrthographicSize;
  cam.SetPosition(home_);
  if (auto* drag = targetCamera->GetComponent<CameraDrag>()) drag->FollowZoom(from);
  ShowOnSlider();
}

void CameraZoom::OnZoomInPress() {
  zoomInPress = true;
  // CameraDrag::Update stops early while this is off, so holding the control does not pan the
  // page.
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

// The value is taken unclamped, and Ease brings it within the limits. Clearing mouseInImageArea
// makes the drag inactive until that flag is set again.
void CameraZoom::ZoomIn(float value) {
  MarkZooming();
  if (ColouringContext* screen = ContextOr(context)) screen->mouseInImageArea = false;
  currentOrthographicSize = value;
}

// At the held rate of 500 and factor 0.01 the target grows by 5 per second, or 0.1 in a 0.02 s
// frame.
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
