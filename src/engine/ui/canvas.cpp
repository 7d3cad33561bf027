// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
// Keeps the list of enabled canvases and works out where each one sits, which camera it uses and
// how big a root one is. OnEnable and OnDisable add to and remove from the shared list, which
// ForceUpdateCanvases goes through to lay out the roots and then the grids. The hierarchy queries
// climb the parent chain and pass over disabled canvases, so switching a canvas off can turn a
// nested one into a root. UpdateRootLayout takes the scale first, since size and placement both
// follow from it.
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// Input sits below the UI toolkit, so the toolkit hands it the way to follow a new screen size.
[[maybe_unused]] const bool followsScreenSize = (InputSystem::screenResized = &Canvas::ForceUpdateCanvases, true);

// Looks at the component's own enabled flag, not at whether the object is active.
Canvas* EnabledCanvasOn(const GameObject& g) {
  for (auto& c : g.components())
    if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->alive() && canvas->enabled()) return canvas;
  return nullptr;
}
}  // namespace

std::span<Canvas* const> Canvas::allCanvases() { return registry(); }

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Canvas::isRootCanvas() const {
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (EnabledCanvasOn(*g)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // The climb goes on past each match, so the topmost enabled canvas wins.
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (Canvas* c = EnabledCanvasOn(*g)) root = c;
  return root;
}

Canvas* Canvas::drawUnit() const {
  if (overrideSorting) return const_cast<Canvas*>(this);
  for (GameObject* g = gameObject().parent(); g; g = g->parent())
    if (Canvas* c = EnabledCanvasOn(*g); c && (c->overrideSorting || c->isRootCanvas())) return c;
  return const_cast<Canvas*>(this);
}

Camera* Canvas::renderCamera() const {
  // Mode and camera come from the root: a nested canvas's own renderMode and worldCamera have no
  // effect here.
  const Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera.get();
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.get() : Camera::main();
  }
  return nullptr;
}

Camera* Canvas::eventCamera() const { return renderCamera(); }

int Canvas::effectiveSortingOrder() const { return drawUnit()->sortingOrder; }

void Canvas::UpdateRootLayout() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // At least one pixel a side, as the camera branch below divides by the height.
  glm::vec2 screen{static_cast<float>(std::max(1, Screen::width)), static_cast<float>(std::max(1, Screen::height))};
  if (auto* scaler = gameObject().GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
    scaleFactor = scaler->ComputeScaleFactor(screen);
    referencePixelsPerUnit = scaler->referencePixelsPerUnit;
  }
  float s = scaleFactor > 0 ? scaleFactor : 1.0f;
  if (rt->anchorMin() != glm::vec2(0) || rt->anchorMax() != glm::vec2(0)) rt->SetAnchors({0, 0}, {0, 0});
  if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot({0.5f, 0.5f});
  // With both anchors at one point the size delta is the whole size: a 1600x1200 screen at scale 2
  // gives 800x600 units.
  rt->SetSizeDelta(screen / s);

  Camera* cam = renderCamera();
  glm::vec3 position;
  glm::quat rotation{1, 0, 0, 0};
  float scale = s;
  if (!cam) {
    position = {screen * 0.5f, 0};
  } else {
    // The canvas fills the camera's view at planeDistance: one screen pixel spans this many
    // world units there.
    float unitsPerPixel = cam->orthographic
                              ? 2 * cam->orthographicSize / screen.y
                              : 2 * planeDistance * std::tan(glm::radians(cam->fieldOfView) * 0.5f) / screen.y;
    // An orthographicSize of 5 on a screen 1000 pixels high gives 0.01 world units per pixel, so s
    // = 2 makes the scale 0.02.
    scale = s * unitsPerPixel;
    rotation = cam->transform().rotation();
    position = cam->transform().position() + cam->transform().forward() * planeDistance;
  }
  if (rt->parent()) {
    rt->SetPosition(position);
    rt->SetRotation(rotation);
    // Dividing by the parent's scale cancels it, leaving the canvas at the wanted world scale. An
    // axis the parent scales to zero is left undivided.
    glm::vec3 ps = rt->parent()->lossyScale();
    rt->localScale = {ps.x != 0 ? scale / ps.x : scale, ps.y != 0 ? scale / ps.y : scale,
                      ps.z != 0 ? scale / ps.z : scale};
  } else {
    rt->localPosition = position;
    rt->localRotation = rotation;
    rt->localScale = glm::vec3(scale);
  }
}

void Canvas::ForceUpdateCanvases() {
  // No canvas may be enabled or disabled during this loop, since either changes the vector being
  // iterated.
  for (Canvas* c : registry()) c->UpdateRootLayout();
  GridLayoutGroup::UpdateAll();
}

void Canvas::Awake() {
  if (!rectTransform())
    Debug::LogWarning("Canvas on '" + gameObject().name + "' needs a RectTransform; it draws nothing");
}

void Canvas::OnEnable() {
  auto& r = registry();
  // A canvas is listed once, however often it is enabled.
  if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
  UpdateRootLayout();
}

void Canvas::OnDisable() { std::erase(registry(), this); }

}  // namespace engine
