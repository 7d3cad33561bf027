// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CameraZoom: zooms the colouring page by easing the page camera's orthographic size toward a
// target size, within fixed limits. The held zoom controls, the reset button and the zoom
// slider change the target while the tool is Zoom; a two-finger pinch (about its midpoint) and
// the mouse wheel (about the pointer) zoom with any tool. The slider always shows the camera's
// zoom.
#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "colouring/colouring_context.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/slider.h"

namespace app {


class CameraZoom : public engine::Component {
 public:
  engine::Ref<engine::Camera> targetCamera;
  // The colouring screen's shared state (its tool, whether the pointer is over the page),
  // handed over by the screen; without one, the live screen controller's.
  ContextHandle context;
  glm::vec2 cameraScope{2.0f, 5.0f};  // (min, max) of the target size
  float speed = 5.0f;                 // easing rate toward the target size
  glm::vec2 firstTouchPosition{0.0f};
  glm::vec2 secondTouchPosition{0.0f};
  bool twoTouchesOrMoreDetected = false;
  float currentDistance = 0.0f;  // finger distance this frame, in pixels
  float initialDistance = 0.0f;  // finger distance at the last applied pinch step
  float offset = 0.0f;           // initialDistance - currentDistance
  engine::Ref<engine::Slider> ZoomSlider;

  // State shared with the camera drag, which reads the target size for its pan limits and the
  // flags to keep out of a pinch's way.
  static inline bool zoomStartedBefore = false;
  static inline bool isCameraZooming = false;
  static inline bool isRunning = false;
  static inline float currentOrthographicSize = 0.0f;  // the target size
  static inline bool zoomInPress = false;
  static inline bool zoomOutPress = false;
  static inline float initialOrthographicSize = 0.0f;  // the reset target
  static inline float factor = 0.01f;                  // size per pinch pixel; step-rate multiplier

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // The zoom slider was moved to value: it becomes the target (the controller listens to its
  // slider from the start).
  void OnSliderMoved(float value);
  // The mouse wheel moved by notches (up zooms in) with the pointer at screenPoint: the page
  // point under the pointer stays where it is.
  void WheelZoom(float notches, glm::vec2 screenPoint);

  // Back to the whole page: the target becomes the starting size, and the camera eases back
  // to where it started as it reaches it.
  static void ResetZoom();
  // The whole page at once: the starting size and place, no easing (a new window shape).
  void SnapHome();
  void OnZoomInPress();
  void OnZoomInPressRelease();
  void OnZoomOutPress();
  void OnZoomOutPressRelease();
  // Marks a zoom under way (which pauses the camera drag until the pointer is over the page
  // again) and makes value the target size.
  void ZoomIn(float value);
  // Raises the target size by factor * value per second of this frame.
  void ZoomOut(float value);
  // The held zoom-in control: lowers the target size by factor * value per second of this
  // frame, with ZoomIn's marks.
  void ZoomInStep(float value);
  // Slides the zoom slider's panel in (open) or back out.
  void close_open_sliderzoom(bool open);

 private:
  static void MarkZooming();
  bool ZoomToolActive() const;
  // Whether the wheel at this screen point is over the page or the paper around it, not a
  // control of the screen.
  static bool OverThePage(glm::vec2 screenPoint);
  void Ease();
  void ShowOnSlider();

  // The page point that holds still while the camera eases (a wheel or pinch zoom).
  bool anchored_ = false;
  glm::vec3 anchor_{0.0f};
  // A wheel or pinch zoom eases whatever the tool, until the camera reaches its target.
  bool wheelEasing_ = false;
  // The slider drives the target until the camera reaches it.
  bool sliderDriving_ = false;
  // Where the camera stood when the screen started; a reset eases back to it.
  glm::vec3 home_{0.0f};
  static inline bool returningHome_ = false;
};

}  // namespace app
