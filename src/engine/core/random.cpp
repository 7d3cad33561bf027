// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/core/random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {
// Draws all random values from one shared generator, so each call advances the sequence that later
// calls see, and reseeding restarts it for everyone.
std::mt19937& gen() {
  static std::mt19937 g(12345u);
  return g;
}
// 24 random bits mapped to [0, 1], so both ends can occur.
float unit() { return static_cast<float>(gen()() >> 8) / static_cast<float>((1u << 24) - 1); }
}  // namespace

void Random::InitState(std::uint32_t seed) { gen().seed(seed); }
float Random::value() { return unit(); }
float Random::Range(float min, float max) { return min + (max - min) * unit(); }
int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends, hence max - 1: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen());
}
glm::vec3 Random::onUnitSphere() {
  float z = Range(-1.f, 1.f), t = Range(0.f, 6.2831853f), r = std::sqrt(std::max(0.f, 1.f - z * z));
  return {r * std::cos(t), r * std::sin(t), z};
}
// Volume grows with the cube of the radius, so the cube root spreads points evenly: a draw of
// 0.125 gives radius 0.5.
glm::vec3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(unit()); }
glm::vec2 Random::insideUnitCircle() {
  float t = Range(0.f, 6.2831853f), r = std::sqrt(unit());
  return {r * std::cos(t), r * std::sin(t)};
}

}  // namespace engine
