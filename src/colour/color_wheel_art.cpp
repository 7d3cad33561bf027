// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/color_wheel_art.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "colour/color_selector.h"

namespace app {

namespace {

using engine::Color;
using engine::Color32;

constexpr float kHalf = 0.25f;  // the square spans -0.25 .. 0.25 local units

struct Canvas {
  int side;
  std::shared_ptr<engine::Texture2D> texture;
  explicit Canvas(int s) : side(s), texture(std::make_shared<engine::Texture2D>(s, s)) {}
  // The local point at the centre of pixel (x, y).
  glm::vec2 Local(int x, int y, float span) const {
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(side) * span - span * 0.5f,
            (static_cast<float>(y) + 0.5f) / static_cast<float>(side) * span - span * 0.5f};
  }
  float pixel(float span) const { return span / static_cast<float>(side); }
  engine::SpritePtr Finish(float span) {
    texture->MarkChanged({0, 0, side, side});
    texture->Apply();
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(side), static_cast<float>(side)}, {0.5f, 0.5f},
                                  static_cast<float>(side) / span);
  }
};

// Coverage of a soft edge: 1 inside, 0 outside, over one pixel.
float Cover(float insideDistance, float pixel) { return std::clamp(insideDistance / pixel + 0.5f, 0.0f, 1.0f); }

Color32 Rgba(Color c, float alpha) { return Color32(Color(c.r, c.g, c.b, alpha)); }

// Signed distance inside the triangle (positive inside).
float InsideTriangle(glm::vec2 p) {
  const glm::vec2 v[3] = {ColorSelector::kA, ColorSelector::kB, ColorSelector::kC};
  float d = 1e9f;
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 a = v[i], b = v[(i + 1) % 3];
    const glm::vec2 e = b - a;
    const glm::vec2 n = glm::normalize(glm::vec2(e.y, -e.x));  // outward for this winding
    d = std::min(d, -glm::dot(p - a, n));
  }
  return d;
}

ColorWheelArt Make(int side) {
  ColorWheelArt art;
  const float span = 2 * kHalf;
  {  // The hue ring, 0.205 .. 0.245 from the centre, so its middle is the hue cursor's circle.
    Canvas c(side);
    const float px = c.pixel(span);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const glm::vec2 p = c.Local(x, y, span);
        const float r = glm::length(p);
        const float a = std::min(Cover(0.245f - r, px), Cover(r - 0.205f, px));
        float angle = std::atan2(p.x, p.y) * 57.29578f;
        if (angle < 0) angle += 360;
        c.texture->data()[static_cast<std::size_t>(y) * side + x] =
            a > 0 ? Rgba(ColorSelector::HSVToRGB(angle / 360.0f, 1, 1), a) : Color32{};
      }
    art.ring = c.Finish(span);
  }
  {  // The triangle: a white base, and white and black shading with alpha 1 - u.
    Canvas base(side), shading(side);
    const float px = base.pixel(span);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const glm::vec2 p = base.Local(x, y, span);
        const float a = Cover(InsideTriangle(p), px);
        const std::size_t i = static_cast<std::size_t>(y) * side + x;
        if (a <= 0) continue;
        base.texture->data()[i] = Rgba(Color::white(), a);
        const ColorSelector::Weights w = ColorSelector::Barycentric(p);
        const float u = std::clamp(w.u, 0.0f, 1.0f), v = std::clamp(w.v, 0.0f, 1.0f), k = std::clamp(w.w, 0.0f, 1.0f);
        const float white = v + k > 0 ? v / (v + k) : 1.0f;
        shading.texture->data()[i] = Rgba(Color(white, white, white), std::clamp(1 - u, 0.0f, 1.0f) * a);
      }
    art.triangle = base.Finish(span);
    art.triangleShading = shading.Finish(span);
  }
  auto ringMarker = [](int s, float outer, float inner) {
    Canvas c(s);
    const float sp = 2 * outer, px = c.pixel(sp);
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        const float r = glm::length(c.Local(x, y, sp));
        // A white band with a dark rim on both sides, so it shows on light and dark colours.
        const float a = std::min(Cover(outer - r, px), Cover(r - inner, px));
        const float core = std::min(Cover(outer - 2.5f * px - r, px), Cover(r - inner - 2.5f * px, px));
        const float g = 0.2f + 0.8f * core;
        c.texture->data()[static_cast<std::size_t>(y) * s + x] = Rgba(Color(g, g, g), a);
      }
    return c.Finish(sp);
  };
  art.outerCursor = ringMarker(64, 0.03f, 0.017f);
  art.innerCursor = ringMarker(64, 0.022f, 0.012f);
  {  // The swatch: a disc with a thin grey rim.
    Canvas c(128);
    const float sp = 0.1f, px = c.pixel(sp);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 128; ++x) {
        const float r = glm::length(c.Local(x, y, sp));
        const float a = Cover(0.05f - r, px);
        const float rim = 1 - Cover(0.043f - r, px);
        const float g = 1 - 0.15f * rim;
        c.texture->data()[static_cast<std::size_t>(y) * 128 + x] = Rgba(Color(g, g, g), a);
      }
    art.swatch = c.Finish(sp);
  }
  return art;
}

}  // namespace

const ColorWheelArt& GetColorWheelArt(int pixels) {
  static std::map<int, ColorWheelArt> made;
  auto it = made.find(pixels);
  if (it == made.end()) it = made.emplace(pixels, Make(pixels)).first;
  return it->second;
}

}  // namespace app
