// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/graphics/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Converts colours between floats and bytes, blends them and compares them; the byte form goes
// through ToByte channel by channel.
std::uint8_t ToByte(float channel) {
  if (!(channel > 0.0f)) return 0;  // also catches NaN
  if (channel >= 1.0f) return 255;
  // Halves go to the even byte under the default rounding mode: 0.5 gives 127.5, stored as 128.
  return static_cast<std::uint8_t>(std::nearbyint(static_cast<double>(channel) * 255.0));
}

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color Color::Lerp(const Color& x, const Color& y, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

bool operator==(const Color& x, const Color& y) {
  float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  // A single channel may differ by just under 0.00001; NaN equals nothing.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace engine
