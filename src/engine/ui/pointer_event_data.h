// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// PointerEventData: one pointer (the mouse, or one finger) as the event system sees it:
// where it is, where it was pressed, what it entered, pressed and drags, and the camera of
// the canvas it is over. Handlers receive it with every pointer event; Use() marks the event
// as dealt with. RaycastResult is one UI hit under a screen point.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Canvas> canvas;       // the draw unit it belongs to
  Ref<Camera> eventCamera;  // null: the canvas lays out in screen pixels
  int sortingOrder = 0;
  int depth = 0;  // draw position within its canvas
  glm::vec2 screenPosition{0.0f};
  glm::vec3 worldPosition{0.0f};

  bool isValid() const { return static_cast<bool>(gameObject); }
  void Clear() { *this = {}; }
};

class PointerEventData {
 public:
  enum class InputButton { Left, Right, Middle };
  // Pointer ids of the mouse buttons; fingers use their finger ids (0 and up).
  static constexpr int kMouseLeft = -1;
  static constexpr int kMouseRight = -2;
  static constexpr int kMouseMiddle = -3;

  int pointerId = kMouseLeft;
  InputButton button = InputButton::Left;
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};  // moved since the last frame
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};

  Ref<GameObject> pointerEnter;     // the object under the pointer
  Ref<GameObject> pointerPress;     // the object that took the press (and gets the click)
  Ref<GameObject> rawPointerPress;  // the object hit by the press, handler or not
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerDrag;  // the object that drags with this pointer
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;  // a handler may clear it (on potential drag) to drag at once
  int clickCount = 0;
  float clickTime = 0;

  // The camera of the canvas under the pointer now, and of the one it was pressed on.
  Camera* enterEventCamera() const { return pointerCurrentRaycast.eventCamera.get(); }
  Camera* pressEventCamera() const { return pointerPressRaycast.eventCamera.get(); }
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
  bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }

  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

}  // namespace engine
