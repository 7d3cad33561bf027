// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Canvas: the root of a UI tree. A screen-space canvas sizes its RectTransform to the screen
// (divided by scaleFactor, which a CanvasScaler on the same object sets): an overlay canvas
// lays out in screen pixels and draws over everything; a camera canvas stands planeDistance
// in front of worldCamera and fills its view. A world-space canvas is placed and sized by
// the scene like any object. A nested canvas with overrideSorting draws apart from its
// parent, by its own sortingOrder. UI objects need a RectTransform, added before a Canvas.
#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/camera.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;       // camera canvases: the camera they face; world space: the event camera
  float planeDistance = 100;     // camera canvases: distance in front of the camera
  int sortingOrder = 0;          // higher draws later (on top) and is hit first
  bool overrideSorting = false;  // nested canvases: sort by their own sortingOrder
  float scaleFactor = 1;         // screen-space roots: UI units per screen pixel, inverted
  float referencePixelsPerUnit = 100;

  RectTransform* rectTransform() const;
  bool isRootCanvas() const;
  // The canvas at the top of this one's UI tree (itself for a root).
  Canvas* rootCanvas() const;
  // The canvas whose draw unit this one belongs to: itself if root or overriding, else the
  // first such canvas above.
  Canvas* drawUnit() const;
  // Overlay, or camera mode without a camera, draws in screen pixels: no render camera.
  Camera* renderCamera() const;
  // The camera that turns screen points into this canvas's space (null: screen pixels).
  Camera* eventCamera() const;
  bool drawsInScreenPixels() const { return renderCamera() == nullptr; }
  int effectiveSortingOrder() const;

  // Brings a root screen-space canvas's rect, scale and place up to date with the screen,
  // its scaler and its camera. Cheap when nothing changed.
  void UpdateRootLayout();
  // Every canvas and layout group brought up to date; the engine calls it before pointer
  // events and before drawing.
  static void ForceUpdateCanvases();
  // Enabled canvases on active objects, in the order they were enabled.
  static std::span<Canvas* const> allCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
