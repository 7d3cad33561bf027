// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/color_selector.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics/physics.h"

namespace app {

using engine::Color;

// Returns the finalColor of the selector that last ran Awake. When myslf holds none, the result
// has alpha 0, while an accepted pick has alpha 1.
engine::Color ColorSelector::GetColor() {
  ColorSelector* live = myslf.get();
  return live ? live->finalColor : Color{0, 0, 0, 0};
}

// Cuts the circle into six sectors: i is the sector and f the position within it. H = 0.25 with S
// = V = 1 gives h6 = 1.5, i = 1, f = 0.5 and q = 0.5, so the result is (0.5, 1, 0).
engine::Color ColorSelector::HSVToRGB(float H, float S, float V) {
  if (S == 0) return {V, V, V, 1};
  if (V == 0) return Color::black();
  const float h6 = H * 6.0f;
  const int i = static_cast<int>(std::floor(h6));
  const float f = h6 - static_cast<float>(i);
  const float p = V * (1 - S), q = V * (1 - S * f), t = V * (1 - S * (1 - f));
  float r = 0, g = 0, b = 0;
  switch (i) {
    case 0:
    // H = 1 lands here with f = 0 and gives the same red as H = 0.
    case 6:
      r = V, g = t, b = p;
      break;
    case 1:
      r = q, g = V, b = p;
      break;
    case 2:
      r = p, g = V, b = t;
      break;
    case 3:
      r = p, g = q, b = V;
      break;
    case 4:
      r = t, g = p, b = V;
      break;
    case 5:
    // An H just below 0 wraps round: -0.1 gives i = -1 and f = 0.4, the same colour as 0.9.
    case -1:
      r = V, g = p, b = q;
      break;
    default:
      break;
  }
  return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f), 1};
}

// Solves p = A + v(B - A) + w(C - A) through dot products; u is the remainder, so the weights sum
// to 1. The origin gives about 0.54, 0.23 and 0.23.
ColorSelector::Weights ColorSelector::Barycentric(glm::vec2 p) {
  const glm::dvec2 a(kA), e0 = glm::dvec2(kB) - a, e1 = glm::dvec2(kC) - a, d = glm::dvec2(p) - a;
  const double d00 = glm::dot(e0, e0), d01 = glm::dot(e0, e1), d11 = glm::dot(e1, e1);
  const double d20 = glm::dot(d, e0), d21 = glm::dot(d, e1);
  const double den = d00 * d11 - d01 * d01;
  const double v = (d11 * d20 - d01 * d21) / den, w = (d00 * d21 - d01 * d20) / den;
  return {static_cast<float>(1.0 - v - w), static_cast<float>(v), static_cast<float>(w)};
}

void ColorSelector::Awake() { myslf = this; }

void ColorSelector::Start() {
  if (!refCamera) refCamera = engine::Camera::main();
  selectedColor = Color::red();
  // Needs selectedColor set first, as it is mixed in here; the centre passes the weight limits and
  // gives about (0.77, 0.23, 0.23).
  SelectInnerColor({0, 0});
  if (finalColorSprite) finalColorSprite->color = finalColor;
}

void ColorSelector::Update() {
  if (!engine::Input::GetMouseButton(0) || !refCamera) return;
  const glm::vec3 pointer = engine::Input::mousePosition();
  const float depth = transform().position().z - refCamera->transform().position().z;
  const engine::Ray ray = refCamera->ScreenPointToRay(glm::vec3(pointer.x, pointer.y, depth));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit)) return;
  const glm::vec3 local = transform().InverseTransformPoint(hit.point);
  const glm::vec2 p{local.x, local.y};
  if (std::hypot(static_cast<double>(p.x), static_cast<double>(p.y)) <= static_cast<double>(kInnerRadius))
    SelectInnerColor(p);
  else
    SelectOuterColor(p);
}

void ColorSelector::SelectOuterColor(glm::vec2 p) {
  const float radians = std::atan2(p.x, p.y);  // from straight up, clockwise
  float degrees = radians * 180.0f / 3.14159265358979f;
  // atan2 is negative on the left half: -90 becomes 270, a fraction of 0.75.
  if (degrees < 0) degrees += 360;
  selectorAngle = degrees / 360.0f;
  selectedColor = HSVToRGB(selectorAngle, 1, 1);
  if (selectorImage)
    if (auto* image = selectorImage->GetComponent<engine::SpriteRenderer>()) image->color = selectedColor;
  if (outerCursor)
    outerCursor->transform().localPosition = {std::sin(radians) * kCursorRadius, std::cos(radians) * kCursorRadius, 0};
  // The weights do not depend on the hue, so the stored point passes again and only finalColor
  // changes.
  SelectInnerColor(innerDelta);
}

void ColorSelector::SelectInnerColor(glm::vec2 p) {
  const Weights k = Barycentric(p);
  // A rejected point leaves the colour, the cursor and innerDelta as they were.
  if (k.u < kMinHueWeight || k.v < kMinShadeWeight || k.w < kMinShadeWeight) return;
  finalColor = {k.v + k.u * selectedColor.r, k.v + k.u * selectedColor.g, k.v + k.u * selectedColor.b, 1};
  if (finalColorSprite) finalColorSprite->color = finalColor;
  if (innerCursor) innerCursor->transform().localPosition = {p.x, p.y, 0};
  innerDelta = p;
}

}  // namespace app
