// SPDX-FileCopyrightText: 2026 The Colouring Book developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Random: the engine's one seeded generator (Mersenne Twister). A run started with the same
// seed makes the same choices; the command line's --seed and tests set it.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Uniform in [0, 1].
  static float value();
  // Uniform in [min, max] (both ends included).
  static float Range(float min, float max);
  // Uniform in [min, max) (max excluded); min when max <= min.
  static int Range(int min, int max);
  static glm::vec3 onUnitSphere();
  static glm::vec3 insideUnitSphere();
  static glm::vec2 insideUnitCircle();
};

}  // namespace engine
