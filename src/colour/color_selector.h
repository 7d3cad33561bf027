// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// ColorSelector: a colour wheel in the world, a hue ring around a shade triangle. While the
// primary pointer is held, a ray from refCamera through it that meets a collider picks a
// colour at the point it meets, in the selector's local units (the wheel's centre at the
// origin): within kInnerRadius of the centre the shade (inside the triangle), farther out the
// hue (the ring). The chosen colour shows on finalColorSprite and is read anywhere through
// ColorSelector::GetColor().
// The triangle's corners are A, the pure hue; B, white; C, black. A touch whose weight of A
// is below 0.15, or whose weight of B or C is below -0.15, is ignored: the strip along B-C
// (white, black, greys) cannot be chosen, and a touch a little outside the sides gives
// channels beyond 0 .. 1.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/color.h"
#include "engine/graphics/sprite_renderer.h"

namespace app {

class ColorSelector : public engine::Component {
 public:
  static constexpr float kInnerRadius = 0.22f;
  static constexpr float kCursorRadius = 0.225f;
  static constexpr glm::vec2 kA{0.0f, 0.125f};
  static constexpr glm::vec2 kB{-0.145f, -0.145f};
  static constexpr glm::vec2 kC{0.145f, -0.145f};
  static constexpr float kMinHueWeight = 0.15f;
  static constexpr float kMinShadeWeight = -0.15f;

  engine::Ref<engine::Camera> refCamera;
  // The triangle's picture; its material colour ("_Color", the tint of its renderer) is
  // the pure hue.
  engine::Ref<engine::GameObject> selectorImage;
  engine::Ref<engine::GameObject> outerCursor;
  engine::Ref<engine::GameObject> innerCursor;
  engine::Ref<engine::SpriteRenderer> finalColorSprite;
  engine::Color finalColor{0, 0, 0, 0};
  engine::Color selectedColor{0, 0, 0, 0};
  // The hue as a fraction of the circle.
  float selectorAngle = 0;
  // The last accepted point inside the triangle.
  glm::vec2 innerDelta{0.0f};

  static inline engine::Ref<ColorSelector> myslf;

  static engine::Color GetColor();
  // H a fraction of the circle; S and V 0 .. 1.
  static engine::Color HSVToRGB(float H, float S, float V);

  // The weights of A, B and C at a local point.
  struct Weights {
    float u, v, w;
  };
  static Weights Barycentric(glm::vec2 p);

  void Awake() override;
  void Start() override;
  void Update() override;

  // A touch on the ring at local point p: its hue, then the shade again at its place.
  void SelectOuterColor(glm::vec2 p);
  // A touch in the triangle at local point p; ignored outside the accepted weights.
  void SelectInnerColor(glm::vec2 p);
};

}  // namespace app
