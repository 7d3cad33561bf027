// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// CameraDrag: pans the page camera so the page follows the finger or the mouse while zoomed
// in. The camera eases toward the position that keeps the page under the pointer, keeps easing
// after release, and stays inside limits that grow with the zoom. Acts only with the Zoom tool
// while the pointer is over the page.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <glm/vec3.hpp>

#include "colouring/colouring_context.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"

namespace app {


class CameraDrag : public engine::Component {
 public:
  engine::Ref<engine::Camera> targetCamera;
  // The colouring screen's shared state (its tool, whether the pointer is over the page),
  // handed over by the screen; without one, the live screen controller's.
  ContextHandle context;
  engine::Touch touch;                    // the latest one-finger touch read
  glm::vec3 currentTouchPosition{0.0f};   // latest drag point, in page units
  glm::vec3 previousTouchPosition{0.0f};  // the drag point before the latest move
  glm::vec3 offset{0.0f};                 // drag anchor minus the camera position at the anchor
  glm::vec3 firstTouchPosition{0.0f};     // drag anchor, in page units
  glm::vec3 targetCameraPosition{0.0f};
  glm::vec2 yClamp{0.0f};                       // (min, max) of the camera's y
  glm::vec2 xClamp{0.0f};                       // (min, max) of the camera's x
  float speed = 10.0f;                          // current easing rate
  float maxSpeed = 0.0f;                        // full easing rate: speed when the drag starts up
  static constexpr float releaseFactor = 5.0f;  // a release carries on this many last moves
  float xDistance = 0.0f, yDistance = 0.0f;
  float xMirrorPosition = 0.0f, yMirrorPosition = 0.0f;
  float initialOrthographicSize = 0.0f;
  float difference = 0.0f;  // initialOrthographicSize - the zoom's target size
  bool rightClickBegan = false;

  static inline bool touchBegan = false;  // a drag is anchored and not yet released
  static inline bool isRunning = false;   // drag input is read only while true

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  const glm::vec3& GetTargetPosition() const { return targetCameraPosition; }
  // The zoom changed the camera (it moved from `from`): it stays within the limits of the
  // zoom it has now, and a drag under way goes on from where the camera is.
  void FollowZoom(const glm::vec3& from);

 private:
  void BeginCameraDrag();
  void OnSceeenTouch();
  void TouchBegan(const glm::vec3& screen);
  void TouchMoved(const glm::vec3& screen);
  void TouchRelease();
  void LerpToTouchPosition();
  glm::vec3 PagePoint(const glm::vec3& screen) const;
  bool Active() const;

  bool touchInput_ = false;  // last frame was read as touch input
};

}  // namespace app
